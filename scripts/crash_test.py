#!/usr/bin/env python3
"""Crash test: kills the headless game with SIGKILL at random moments while it saves, and checks
that the player's files survive every kill and that nothing earned or paid for is lost or given free.

Each run plays a replay, a different one each time, and is killed at a random moment: anywhere in
the run, or just after the log shows a reward or a purchase (at once, or up to 0.4 s later). Half
the runs play the game scene: ragdolls spawned, locked ones bought with crystals (the data folder
starts with crystals in prefs.json) or unlocked by an advertisement (--ads-mode complete). The
other half play the menu: maps unlocked by an advertisement, the fortune wheel (the first free
spin, spins watched for, spins to their end or cut short, the reward panel), votes and language
changes. Some of the game-scene runs leave the map for the menu after their spawns: the sandbox
of the map is saved as it goes, and the kill may aim at that save. After each kill:

- blocks.json and prefs.json parse (a file that does not is "torn", and so is one the next start
  has to put aside);
- the next start runs cleanly (exit status 0, no error in its log, no temporary file left behind:
  "leftovers"), and finishes what the kill cut short; then, judged on its files:
- nothing the player had before the run is lost (unlocks, spawn counters, crystals, flags, map
  unlocks, votes, spins earned, the language), a spawn counter never runs ahead of the tutorial
  flag, and whatever the log showed granted at least GRACE seconds before the kill (a map unlock, a
  vote, a spin watched for, a language chosen) is on disk, unless the kill cut a write short (the
  promise is one write's time, and a loaded disk can take longer) ("lost" otherwise);
- the map's sandbox (sandbox-map0.json) parses whenever it is there, and the next start of the
  game scene brings back at least the items of the last sandbox save the log showed at least GRACE
  seconds before the kill (a save is made on leaving the map and every 30 s of play, so nothing
  older than the last 30 s is missing; "lost" otherwise, "torn" when the file does not parse or
  the next start keeps it aside);
- every spin paid on disk has its prize: the crystals are exactly those of the prizes, the items
  are unlocked; crystals are never taken without the item they paid for ("lost"), and an item or a
  prize is never had without its price ("unpaid").

Every few kills the data folder starts afresh, so first runs, purchases and the first free spin
keep happening. The last line is
  kills=N torn=0 lost=0 unpaid=0 leftovers=0
and the exit status is 1 when any count (or the unclean starts) is not 0.

  scripts/crash_test.py [--kills N] [--jobs J] [--seed S] [--game PATH] [--keep DIR] [--grace S]
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The game scene's catalogue page at 1280x592: ragdoll buttons 120 px apart from x=67, at y=61.
BUTTON_Y = 61
BUTTONS = {"Scientist": 67, "Stive": 187, "TVhead": 307, "SpiderMan": 427, "CameraMan": 547, "Shrek": 667}
NAME_VALUE = {"Scientist": 20, "Stive": 21, "TVhead": 22, "SpiderMan": 23, "CameraMan": 24, "Shrek": 25}
CRYSTALS_ITEMS = {22: 100, 24: 150}  # TVhead, CameraMan: their prices in the catalogue
START_CRYSTALS = 1000
RUNS_PER_FOLDER = 6

# The menu at 1280x592 (replay coordinates, origin at the bottom left).
PLAY, SHOP, SETTINGS, VOTE = (640, 306), (640, 213), (640, 120), (105, 47)
BACK = (130, 449)  # every panel's close button
MAP_CARDS = {7: (640, 136), 8: (869, 136), 9: (1099, 136)}  # the three maps an advertisement unlocks
MAP_KEYS = {7: "map8", 8: "map9", 9: "map10"}
SPIN, AD_SPIN, TAKE = (921, 218), (921, 134), (921, 94)
LANGUAGES = {"ru": (433, 147), "en": (537, 147), "tr": (640, 147), "pt": (743, 147), "de": (847, 147)}
VOTE_OPTIONS = [(391, 77), (640, 77), (889, 77)]
# The wheel's prizes by sector: crystals, or the item unlocked.
SECTOR_CRYSTALS = {2: 1, 4: 5, 8: 10}
SECTOR_ITEMS = {1: 7, 3: 10, 5: 20, 6: 2}

# Log lines a kill aims at (a reward or a purchase being saved), and the ones the checks read.
AIM = [b"\xd0\xbf\xd0\xbe\xd1\x81\xd0\xbb\xd0\xb5", b"Map unlocked", b"one spin granted", b"] Slider", b"Player WIN",
       b"Language chosen", b"handed to the save writer"]
RE_MAP = re.compile(r"^\[info\] Map unlocked: (map\d+)$")
RE_VOTE = re.compile(r"^\[info\] Slider(\d+)$")
RE_AD_SPIN = re.compile(r"^\[info\] FortuneWheel: one spin granted")
RE_LANG = re.compile(r"^\[info\] Language chosen: (\w+)$")
RE_WIN = re.compile(r"^\[info\] Player WIN: (\d+)$")
RE_PENDING = re.compile(r"wins its prize now: sector (\d+)$")
RE_SANDBOX_SAVED = re.compile(r"^\[info\] Sandbox of map 0 handed to the save writer: (\d+) items$")
RE_SANDBOX_BACK = re.compile(r"^\[info\] The sandbox of map 0 is back: (\d+) items$")
SANDBOX_FILE = "sandbox-map0.json"
# The game scene at 1280x592 (replay coordinates): the Menu button, and the leave question's "To the menu".
MENU_BUTTON, LEAVE_GO = (82, 549), (527, 248)


def tap(lines, frame, at):
    x, y = at
    lines.append(f"{frame} mouse_move {x} {y}")
    lines.append(f"{frame + 1} mouse_down 0 {x} {y}")
    lines.append(f"{frame + 3} mouse_up 0 {x} {y}")
    return frame + 4


def make_game_replay(rng):
    """A replay of taps and drags on the catalogue, a different order each time."""
    lines = ["version 1", "screen 1280 592", "seed 12345", "scene 1"]  # recorded in the game scene
    frame = 10
    names = list(BUTTONS)
    for _ in range(14):
        name = rng.choice(names)
        x = BUTTONS[name]
        lines.append(f"{frame} mouse_move {x} {BUTTON_Y}")
        lines.append(f"{frame + 1} mouse_down 0 {x} {BUTTON_Y}")
        frame += 2
        if rng.random() < 0.35:  # a tap: unlocks a locked item, arms an unlocked one
            lines.append(f"{frame} mouse_up 0 {x} {BUTTON_Y}")
            frame += 3
            continue
        tx, ty = rng.uniform(200, 1100), rng.uniform(250, 520)
        steps = rng.randint(6, 14)
        for i in range(1, steps + 1):
            px = x + (tx - x) * i / steps
            py = BUTTON_Y + (ty - BUTTON_Y) * i / steps
            lines.append(f"{frame} mouse_move {px:.1f} {py:.1f}")
            frame += 1
        lines.append(f"{frame} mouse_up 0 {tx:.1f} {ty:.1f}")
        frame += rng.randint(2, 8)
    return "\n".join(lines) + "\n", frame + 20


def make_sandbox_replay(rng):
    """A few spawns, then back to the menu: the map's sandbox is saved on the way."""
    lines = ["version 1", "screen 1280 592", "seed 12345", "scene 1"]
    frame = 10
    for _ in range(rng.randint(2, 6)):
        name = rng.choice(["Scientist", "Stive"])  # free ones: every drag spawns
        x = BUTTONS[name]
        lines.append(f"{frame} mouse_move {x} {BUTTON_Y}")
        lines.append(f"{frame + 1} mouse_down 0 {x} {BUTTON_Y}")
        frame += 2
        tx, ty = rng.uniform(200, 1000), rng.uniform(250, 450)
        for i in range(1, 9):
            lines.append(f"{frame} mouse_move {x + (tx - x) * i / 8:.1f} {BUTTON_Y + (ty - BUTTON_Y) * i / 8:.1f}")
            frame += 1
        lines.append(f"{frame} mouse_up 0 {tx:.1f} {ty:.1f}")
        frame += rng.randint(4, 20)
    frame = tap(lines, frame, MENU_BUTTON) + 30
    frame = tap(lines, frame, LEAVE_GO) + 60
    return "\n".join(lines) + "\n", frame


def sandbox_items(folder):
    """The items in the map's sandbox file, or None when there is none; raises when it does not parse."""
    path = os.path.join(folder, SANDBOX_FILE)
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        root = json.loads(f.read().decode("utf-8"))
    if root.get("format") != "ragdoll-sandbox" or not isinstance(root.get("items"), list):
        raise ValueError("not a sandbox file")
    return len(root["items"])


def judge_sandbox(seen, kill_at, grace, cut, start_lines):
    """Items of the last sandbox save old enough that the next start did not bring back."""
    old = [] if cut else [line for t, line in seen if kill_at - t >= grace]
    saved = [int(m.group(1)) for m in map(RE_SANDBOX_SAVED.match, old) if m]
    back = [int(m.group(1)) for m in map(RE_SANDBOX_BACK.match, start_lines) if m]
    if saved and (back[0] if back else 0) < saved[-1]:
        return [f"the sandbox was saved with {saved[-1]} items at least {grace} s before the kill, the next start "
                f"brought back {back[0] if back else 0}"]
    return []


def make_menu_replay(rng, state):
    """A replay of the menu: locked maps, the wheel, a language, a vote, in a random order."""
    lines = ["version 1", "screen 1280 592", "seed 12345", "scene 0"]
    frame = 30
    blocks = ["maps", "wheel", "settings", "vote"]
    rng.shuffle(blocks)
    for block in blocks[:rng.randint(2, 4)]:
        if block == "maps":
            locked = [i for i in MAP_CARDS if MAP_KEYS[i] not in state.prefs]
            if not locked:
                continue  # a press on an unlocked map would start it and leave the menu
            frame = tap(lines, frame, PLAY) + 40
            for i in rng.sample(locked, rng.randint(1, len(locked))):
                frame = tap(lines, frame, MAP_CARDS[i]) + rng.randint(15, 40)
            frame = tap(lines, frame, BACK) + 85
        elif block == "wheel":
            frame = tap(lines, frame, SHOP) + 40
            for _ in range(1 if rng.random() < 0.7 else 2):
                frame = tap(lines, frame, AD_SPIN) + rng.randint(10, 30)
                frame = tap(lines, frame, SPIN)
                if rng.random() < 0.25:  # the shop closed mid-spin
                    frame += rng.randint(30, 200)
                    break
                frame += 310
                frame = tap(lines, frame, TAKE) + 10
            frame = tap(lines, frame, BACK) + 85
        elif block == "settings":
            frame = tap(lines, frame, SETTINGS) + 40
            for lang in rng.sample(list(LANGUAGES), rng.randint(1, 2)):
                frame = tap(lines, frame, LANGUAGES[lang]) + rng.randint(5, 20)
            frame = tap(lines, frame, BACK) + 85
        else:
            frame = tap(lines, frame, VOTE) + 40
            frame = tap(lines, frame, rng.choice(VOTE_OPTIONS)) + rng.randint(15, 40)
            frame = tap(lines, frame, BACK) + 85
    return "\n".join(lines) + "\n", frame + 20


class State:
    """What the player's files hold, read the way the crash test judges them."""

    def __init__(self, folder):
        self.torn = []
        self.blocks = {}  # BlockName -> (IsUnlock, HowMuchWasSpawn), first record of each
        self.prefs = {}
        bpath = os.path.join(folder, "blocks.json")
        ppath = os.path.join(folder, "prefs.json")
        if os.path.exists(bpath):
            try:
                with open(bpath, "rb") as f:
                    root = json.loads(f.read().decode("utf-8"))
                for r in root["blocks"]:
                    name = r["BlockName"]
                    if name not in self.blocks:
                        self.blocks[name] = (bool(r["IsUnlock"]), int(r["HowMuchWasSpawn"]))
            except Exception as e:  # noqa: BLE001 - anything wrong with the file is a torn file
                self.torn.append(f"blocks.json: {e}")
        if os.path.exists(ppath):
            try:
                with open(ppath, "rb") as f:
                    self.prefs = json.loads(f.read().decode("utf-8"))
                if not isinstance(self.prefs, dict):
                    raise ValueError("not an object")
            except Exception as e:  # noqa: BLE001
                self.torn.append(f"prefs.json: {e}")
                self.prefs = {}

    def unlocked(self, name, default):
        return self.blocks[name][0] if name in self.blocks else default

    def spawned(self, name):
        return self.blocks[name][1] if name in self.blocks else 0

    def num(self, key):
        v = self.prefs.get(key, 0)
        return v if isinstance(v, int) else 0

    def crystals(self):
        return self.num("currentCrystals")

    def spins_earned(self):
        """Spins ever had: those left and those made."""
        return self.num("wheelSpinsCount") + self.num("spinsCount")


def judge_game_run(before, after):
    """Lost and unpaid of a game-scene run, as two lists of reasons."""
    lost, unpaid = [], []
    spent_on = 0
    for name in NAME_VALUE.values():
        was = before.unlocked(name, None)
        now = after.unlocked(name, None)
        if was and not now:
            lost.append(f"item {name} was unlocked and is locked now")
        if was is not True and now and name in CRYSTALS_ITEMS:
            spent_on += CRYSTALS_ITEMS[name]
        if after.spawned(name) < before.spawned(name):
            lost.append(f"item {name} counter went from {before.spawned(name)} to {after.spawned(name)}")
        # An unlock writes a counter of 1; a rise past what the run started with (past 1 for an item
        # that was locked) is a spawn, which sets the tutorial flag first.
        rose = after.spawned(name) > (before.spawned(name) if was else max(before.spawned(name), 1))
        if rose and after.num("wasTuto") != 1:
            lost.append(f"item {name} was spawned ({after.spawned(name)}) but the tutorial flag is not saved")
    spent = before.crystals() - after.crystals()
    if spent > spent_on:
        lost.append(f"{spent} crystals gone, {spent_on} paid for items on disk")
    if spent < spent_on:
        unpaid.append(f"items worth {spent_on} crystals unlocked, {spent} crystals taken")
    return lost, unpaid


def judge_menu_run(before, after, run_lines, start_lines):
    """Lost and unpaid of a menu run: every paid spin has exactly its prize."""
    lost, unpaid = [], []
    wins = [int(m.group(1)) for m in map(RE_WIN.match, run_lines) if m]
    pending = [int(m.group(1)) for m in map(RE_PENDING.search, start_lines) if m]
    paid = after.num("spinsCount") - before.num("spinsCount")
    # Spins are paid and won in order: the first ones were won in the run, the last one paid may
    # have been won at the next start (its prize was pending on disk).
    prizes = wins[:paid]
    if len(prizes) < paid and pending:
        prizes.append(pending[0])
    if len(prizes) < paid:
        lost.append(f"{paid} spins paid, {len(prizes)} prizes won")
    expected = before.crystals() + sum(SECTOR_CRYSTALS.get(p, 0) for p in prizes)
    if after.crystals() < expected:
        lost.append(f"crystals {after.crystals()}, the prizes of {paid} paid spins ({prizes}) make {expected}")
    if after.crystals() > expected:
        unpaid.append(f"crystals {after.crystals()}, the prizes of {paid} paid spins ({prizes}) make only {expected}")
    won_items = {SECTOR_ITEMS[p] for p in prizes if p in SECTOR_ITEMS}
    for item in won_items:
        if not after.unlocked(item, False):
            lost.append(f"item {item} was won at the wheel and is locked")
    for item in SECTOR_ITEMS.values():
        if after.unlocked(item, False) and not before.unlocked(item, False) and item not in won_items:
            unpaid.append(f"item {item} is unlocked without a spin that won it")
    if "wheelPendingPrize" in after.prefs:
        lost.append("a pending prize is still waiting after the next start")
    return lost, unpaid


def judge_common(before, after, seen, kill_at, grace, cut):
    """What any run must keep: the player's earlier progress and what it was granted long enough ago.
    A kill that cut a write short (a slow disk) may lose what that write and those behind it held:
    the promise is one write's time, so the grace check is left out then."""
    lost = []
    for key in ("wasTuto", "firstPl", "firstWheel", "firstVote"):
        if before.num(key) == 1 and after.num(key) != 1:
            lost.append(f"\"{key}\" was 1 and is not now")
    for key in list(MAP_KEYS.values()) + [f"VotedForSlider{i}" for i in range(3)] + ["lastLang"]:
        if key in before.prefs and key not in after.prefs:
            lost.append(f"\"{key}\" was there and is gone")
    if after.spins_earned() < before.spins_earned():
        lost.append(f"spins earned went from {before.spins_earned()} to {after.spins_earned()}")
    old = [] if cut else [line for t, line in seen if kill_at - t >= grace]
    for line in old:
        if m := RE_MAP.match(line):
            if m.group(1) not in after.prefs:
                lost.append(f"\"{m.group(1)}\" was unlocked at least {grace} s before the kill and is not on disk")
        if m := RE_VOTE.match(line):
            if after.num(f"VotedForSlider{m.group(1)}") != 1:
                lost.append(f"the vote for option {m.group(1)} is not on disk")
    ad_spins = sum(1 for line in old if RE_AD_SPIN.match(line))
    if after.spins_earned() < before.spins_earned() + ad_spins:
        lost.append(f"{ad_spins} spins watched for, spins earned went only from {before.spins_earned()} to "
                    f"{after.spins_earned()}")
    langs = [m.group(1) for m in map(RE_LANG.match, [line for _, line in seen]) if m]
    old_langs = [m.group(1) for m in map(RE_LANG.match, old) if m]
    if old_langs:
        later = langs[len(old_langs) - 1:]  # the last old enough choice, or any made after it
        if after.prefs.get("lastLang") not in later:
            lost.append(f"language {old_langs[-1]} was chosen, the file holds {after.prefs.get('lastLang')}")
    return lost


def temp_files(folder):
    return [n for n in os.listdir(folder) if ".tmp-" in n]


def broken_files(folder):
    return [n for n in os.listdir(folder) if ".broken-" in n]


class LogTail:
    """Reads the lines the game adds to its log, each with the moment it was seen."""

    def __init__(self, path):
        self.path = path
        self.start = os.path.getsize(path) if os.path.exists(path) else 0
        self.f = None
        self.partial = b""
        self.lines = []  # (seconds since t0, text)

    def poll(self, now):
        if self.f is None:
            if not os.path.exists(self.path):
                return []
            self.f = open(self.path, "rb")
            # A log that was started afresh (or cut to its size cap) is read from its start.
            self.f.seek(self.start if os.path.getsize(self.path) >= self.start else 0)
        chunk = self.f.read()
        if not chunk:
            return []
        data = self.partial + chunk
        parts = data.split(b"\n")
        self.partial = parts[-1]
        new = []
        for raw in parts[:-1]:
            self.lines.append((now, raw.decode("utf-8", "replace")))
            new.append(raw)
        return new

    def close(self):
        if self.f is not None:
            self.f.close()


def run_and_kill(game, folder, replay_path, frames, rng, full_seconds):
    """Starts the game on the replay and kills it: at a random moment, or after a reward line."""
    cmd = [game, "--headless", "--data-dir", folder, "--replay", replay_path, "--frames", str(frames),
           "--ads-mode", "complete"]
    # Kill after the first or second reward line (a run with fewer plays to its end, a wasted run).
    aim_at = (1 if rng.random() < 0.7 else 2) if rng.random() < 0.5 else 0
    deadline = rng.uniform(0.0, full_seconds * 1.1)
    extra = rng.uniform(0.0, 0.004) if rng.random() < 0.5 else rng.uniform(0.0, 0.4)
    tail = LogTail(os.path.join(folder, "log.txt"))
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    t0 = time.monotonic()
    how = "random"
    aimed = 0
    kill_after = None
    try:
        while proc.poll() is None:
            now = time.monotonic() - t0
            for raw in tail.poll(now):
                if aim_at and kill_after is None and any(m in raw for m in AIM):
                    aimed += 1
                    if aimed >= aim_at:
                        kill_after = now + extra
                        how = "reward"
            if kill_after is not None and now >= kill_after:
                break
            if not aim_at and now >= deadline:
                break
            if aim_at and kill_after is None and now > full_seconds * 1.5:
                break
            time.sleep(0.0005)
    finally:
        killed = proc.poll() is None
        if killed:
            proc.send_signal(signal.SIGKILL)
        kill_at = time.monotonic() - t0
        proc.wait()
        tail.poll(kill_at)
        tail.close()
    return killed, how, kill_at, tail.lines


def clean_start(game, folder, scene=None):
    """The next start, with no input: it must end well and log no error. Gives its problems and lines."""
    log = os.path.join(folder, "log.txt")
    log_start = os.path.getsize(log) if os.path.exists(log) else 0
    cmd = [game, "--headless", "--data-dir", folder, "--frames", "5"] + (["--scene", str(scene)] if scene is not None else [])
    res = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
    problems, lines = [], []
    if res.returncode != 0:
        problems.append(f"exit status {res.returncode}")
    try:
        with open(log, "rb") as f:
            f.seek(log_start if os.path.getsize(log) >= log_start else 0)
            lines = f.read().decode("utf-8", "replace").splitlines()
            problems += [line for line in lines if line.startswith("[error]")]
    except OSError as e:
        problems.append(f"no log: {e}")
    return problems, lines


def seed_folder(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(folder, "prefs.json"), "w") as f:
        json.dump({"currentCrystals": START_CRYSTALS}, f)


def calibrate(game, base, seed, text, frames):
    """Seconds one whole run takes on this machine."""
    calib = os.path.join(base, f"calibrate-{seed}")
    seed_folder(calib)
    path = os.path.join(base, f"calibrate-{seed}.replay")
    with open(path, "w") as f:
        f.write(text)
    t0 = time.monotonic()
    subprocess.run([game, "--headless", "--data-dir", calib, "--replay", path, "--frames", str(frames),
                    "--ads-mode", "complete"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    seconds = time.monotonic() - t0
    shutil.rmtree(calib, ignore_errors=True)
    return seconds, frames


def worker(game, base, kills, seed, grace, report):
    rng = random.Random(seed)
    folder = os.path.join(base, f"data-{seed}")
    replay_path = os.path.join(base, f"run-{seed}.replay")
    counts = {"kills": 0, "torn": 0, "lost": 0, "unpaid": 0, "leftovers": 0, "unclean": 0, "reward_kills": 0,
              "cut_saves": 0, "menu_kills": 0, "sandbox_kills": 0}
    speed = {}  # kind -> seconds per frame
    runs_here = RUNS_PER_FOLDER
    while counts["kills"] < kills:
        if runs_here >= RUNS_PER_FOLDER:
            seed_folder(folder)
            runs_here = 0
        before = State(folder)
        roll = rng.random()
        kind = "menu" if roll < 0.45 else "game" if roll < 0.75 else "sandbox"
        if kind == "menu":
            text, frames = make_menu_replay(rng, before)
        elif kind == "game":
            text, frames = make_game_replay(rng)
        else:
            text, frames = make_sandbox_replay(rng)
        with open(replay_path, "w") as f:
            f.write(text)
        if kind not in speed:  # one whole run tells how long a frame takes on this machine
            seconds, n = calibrate(game, base, seed, text, frames)
            speed[kind] = seconds / n
        killed, how, kill_at, seen = run_and_kill(game, folder, replay_path, frames, rng, speed[kind] * frames)
        runs_here += 1
        if not killed:
            continue  # the run ended before the kill: not a kill
        counts["kills"] += 1
        counts["menu_kills"] += kind == "menu"
        counts["sandbox_kills"] += kind == "sandbox"
        if how == "reward":
            counts["reward_kills"] += 1
        cut = bool(temp_files(folder))
        counts["cut_saves"] += cut
        problems = []
        killed_state = State(folder)
        if killed_state.torn:
            counts["torn"] += 1
            problems += killed_state.torn
        try:
            sandbox_items(folder)
        except Exception as e:  # noqa: BLE001 - a sandbox file that does not parse is torn
            counts["torn"] += 1
            problems.append(f"{SANDBOX_FILE}: {e}")
        # After a map left, the next start is in that map, so its sandbox comes back (or is kept aside).
        start_problems, start_lines = clean_start(game, folder, 1 if kind == "sandbox" else None)
        after = State(folder)
        if broken_files(folder):
            counts["torn"] += 1
            problems.append("the next start kept a file aside: " + ", ".join(broken_files(folder)))
        if temp_files(folder):
            counts["leftovers"] += 1
            problems.append("temporary files after the next start: " + ", ".join(temp_files(folder)))
        if start_problems:
            counts["unclean"] += 1
            problems += start_problems
        run_lines = [line for _, line in seen]
        if kind == "sandbox":
            lost, unpaid = judge_game_run(before, after)
            lost += judge_sandbox(seen, kill_at, grace, cut, start_lines)
        elif kind == "game":
            lost, unpaid = judge_game_run(before, after)
        else:
            lost, unpaid = judge_menu_run(before, after, run_lines, start_lines)
        lost += judge_common(before, after, seen, kill_at, grace, cut)
        if lost:
            counts["lost"] += 1
            problems += lost
        if unpaid:
            counts["unpaid"] += 1
            problems += unpaid
        if problems:
            keep = os.path.join(base, f"failed-{seed}-{counts['kills']}")
            shutil.copytree(folder, keep)
            shutil.copy(replay_path, keep)
            report(f"kill {counts['kills']} ({kind}, {how}, {kill_at:.3f} s) of worker {seed}: " + "; ".join(problems) +
                   f" (kept in {keep})")
            seed_folder(folder)
            runs_here = 0
    return counts


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=1, help="games killed side by side, each in its own folder")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "ragdoll_playground"))
    ap.add_argument("--keep", help="folder for the data folders (default: a temporary one, removed when all passed)")
    ap.add_argument("--grace", type=float, default=0.25,
                    help="seconds after which a reward the log showed must be on disk (the old delayed save took 0.5)")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        print(f"crash_test: no game at {args.game} (build first)", file=sys.stderr)
        return 2
    base = args.keep or tempfile.mkdtemp(prefix="rp-crash-")
    os.makedirs(base, exist_ok=True)
    jobs = max(1, args.jobs)
    share = [args.kills // jobs + (1 if i < args.kills % jobs else 0) for i in range(jobs)]
    t0 = time.monotonic()
    if jobs == 1:
        results = [worker(args.game, base, share[0], args.seed, args.grace, lambda m: print(m, flush=True))]
    else:
        from concurrent.futures import ProcessPoolExecutor
        with ProcessPoolExecutor(jobs) as pool:
            futures = [pool.submit(worker, args.game, base, share[i], args.seed * 1000 + i, args.grace, print)
                       for i in range(jobs)]
            results = [f.result() for f in futures]
    total = {k: sum(r[k] for r in results) for k in results[0]}
    bad = total["torn"] + total["lost"] + total["unpaid"] + total["leftovers"] + total["unclean"]
    print(f"  ({total['menu_kills']} kills in the menu, {total['sandbox_kills']} in maps left for the menu, {total['reward_kills']} right after a reward or a purchase, "
          f"{total['cut_saves']} cut a save short, {total['unclean']} unclean next starts, {time.monotonic() - t0:.0f} s)")
    print(f"kills={total['kills']} torn={total['torn']} lost={total['lost']} unpaid={total['unpaid']} "
          f"leftovers={total['leftovers']}")
    if not bad and not args.keep:
        shutil.rmtree(base, ignore_errors=True)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
