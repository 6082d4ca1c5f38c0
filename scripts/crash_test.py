#!/usr/bin/env python3
"""Crash test: kills the headless game with SIGKILL at random moments while it saves, and checks
that the player's files survive every kill.

The game plays replays that spawn ragdolls, buy locked ones with crystals (the data folder starts
with crystals in prefs.json) and unlock others by an advertisement (--ads-mode complete), many
times in a row. Each run is killed at a random moment: anywhere in the run, or just after the log
shows an unlock (the moment a purchase is being saved). After each kill:

- blocks.json and prefs.json parse (a file that does not is "torn", and so is one the next start
  has to put aside);
- nothing the player had before the run is lost: unlocks, spawn counters, crystals, the tutorial
  and first-ragdoll flags; crystals are never taken without the item they paid for; a spawn
  counter on disk never runs ahead of the tutorial flag ("lost" otherwise);
- the next start runs cleanly: exit status 0, no error in its log, and no temporary file left
  behind once it has started ("leftovers").

Every few kills the data folder starts afresh, so purchases keep happening. The last line is
  kills=N torn=0 lost=0 leftovers=0
and the exit status is 1 when any count is not 0.

  scripts/crash_test.py [--kills N] [--jobs J] [--seed S] [--game PATH] [--keep DIR]
"""
import argparse
import json
import os
import random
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
RUNS_PER_FOLDER = 5


def make_replay(rng):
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

    def crystals(self):
        return int(self.prefs.get("currentCrystals", 0))


def lost_between(before, after):
    """What the run lost of the player's progress, as a list of reasons."""
    lost = []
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
        if rose and int(after.prefs.get("wasTuto", 0)) != 1:
            lost.append(f"item {name} was spawned ({after.spawned(name)}) but the tutorial flag is not saved")
    spent = before.crystals() - after.crystals()
    if spent > spent_on:
        lost.append(f"{spent} crystals gone, {spent_on} paid for items on disk")
    for key in ("wasTuto", "firstPl"):
        if int(before.prefs.get(key, 0)) == 1 and int(after.prefs.get(key, 0)) != 1:
            lost.append(f"\"{key}\" was 1 and is not now")
    return lost


def temp_files(folder):
    return [n for n in os.listdir(folder) if ".tmp-" in n]


def broken_files(folder):
    return [n for n in os.listdir(folder) if ".broken-" in n]


def run_and_kill(game, folder, replay_path, frames, rng, full_seconds):
    """Starts the game on the replay and kills it: at a random moment, or right after an unlock."""
    log = os.path.join(folder, "log.txt")
    log_start = os.path.getsize(log) if os.path.exists(log) else 0
    cmd = [game, "--headless", "--data-dir", folder, "--replay", replay_path, "--frames", str(frames),
           "--ads-mode", "complete"]
    aim_at_unlock = rng.random() < 0.5
    deadline = rng.uniform(0.0, full_seconds * 1.1)
    extra = rng.uniform(0.0, 0.004)
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    t0 = time.monotonic()
    how = "random"
    mark = "после".encode()
    tail = b""
    logf = None
    try:
        while proc.poll() is None:
            now = time.monotonic() - t0
            if aim_at_unlock:
                if logf is None and os.path.exists(log):
                    logf = open(log, "rb")
                    # A log that was started afresh (or cut to its size cap) is read from its start.
                    logf.seek(log_start if os.path.getsize(log) >= log_start else 0)
                if logf is not None:
                    chunk = logf.read()
                    if chunk:
                        tail = tail[-16:] + chunk
                        if mark in tail:
                            time.sleep(extra)
                            how = "unlock"
                            break
                if now > full_seconds * 1.5:
                    break
            elif now >= deadline:
                break
            time.sleep(0.0005)
    finally:
        killed = proc.poll() is None
        if killed:
            proc.send_signal(signal.SIGKILL)
        proc.wait()
        if logf is not None:
            logf.close()
    return killed, how


def clean_start(game, folder):
    """The next start, with no input: it must end well and log no error."""
    log = os.path.join(folder, "log.txt")
    log_start = os.path.getsize(log) if os.path.exists(log) else 0
    res = subprocess.run([game, "--headless", "--data-dir", folder, "--frames", "5"], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, timeout=60)
    problems = []
    if res.returncode != 0:
        problems.append(f"exit status {res.returncode}")
    try:
        with open(log, "rb") as f:
            f.seek(log_start if os.path.getsize(log) >= log_start else 0)
            for line in f.read().decode("utf-8", "replace").splitlines():
                if line.startswith("[error]"):
                    problems.append(line)
    except OSError as e:
        problems.append(f"no log: {e}")
    return problems


def seed_folder(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(folder, "prefs.json"), "w") as f:
        json.dump({"currentCrystals": START_CRYSTALS}, f)


def worker(game, base, kills, seed, report):
    rng = random.Random(seed)
    folder = os.path.join(base, f"data-{seed}")
    replay_path = os.path.join(base, f"run-{seed}.replay")
    counts = {"kills": 0, "torn": 0, "lost": 0, "leftovers": 0, "unclean": 0, "unlock_kills": 0, "cut_saves": 0}
    full_seconds = None
    runs_here = RUNS_PER_FOLDER
    while counts["kills"] < kills:
        if runs_here >= RUNS_PER_FOLDER:
            seed_folder(folder)
            runs_here = 0
        text, frames = make_replay(rng)
        with open(replay_path, "w") as f:
            f.write(text)
        if full_seconds is None:  # one whole run tells how long a run takes on this machine
            calib = os.path.join(base, f"calibrate-{seed}")
            seed_folder(calib)
            t0 = time.monotonic()
            subprocess.run([game, "--headless", "--data-dir", calib, "--replay", replay_path, "--frames", str(frames),
                            "--ads-mode", "complete"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            full_seconds = time.monotonic() - t0
            shutil.rmtree(calib, ignore_errors=True)
        before = State(folder)
        killed, how = run_and_kill(game, folder, replay_path, frames, rng, full_seconds)
        if not killed:
            runs_here += 1
            continue  # the run ended before the kill: not a kill
        counts["kills"] += 1
        runs_here += 1
        if how == "unlock":
            counts["unlock_kills"] += 1
        if temp_files(folder):
            counts["cut_saves"] += 1
        after = State(folder)
        problems = []
        if after.torn:
            counts["torn"] += 1
            problems += after.torn
        lost = lost_between(before, after)
        if lost:
            counts["lost"] += 1
            problems += lost
        start_problems = clean_start(game, folder)
        if broken_files(folder):
            counts["torn"] += 1
            problems.append("the next start kept a file aside: " + ", ".join(broken_files(folder)))
        if temp_files(folder):
            counts["leftovers"] += 1
            problems.append("temporary files after the next start: " + ", ".join(temp_files(folder)))
        if start_problems:
            counts["unclean"] += 1
            problems += start_problems
        if problems:
            keep = os.path.join(base, f"failed-{seed}-{counts['kills']}")
            shutil.copytree(folder, keep)
            shutil.copy(replay_path, keep)
            report(f"kill {counts['kills']} ({how}) of worker {seed}: " + "; ".join(problems) + f" (kept in {keep})")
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
        results = [worker(args.game, base, share[0], args.seed, lambda m: print(m, flush=True))]
    else:
        from concurrent.futures import ProcessPoolExecutor
        with ProcessPoolExecutor(jobs) as pool:
            futures = [pool.submit(worker, args.game, base, share[i], args.seed * 1000 + i, print) for i in range(jobs)]
            results = [f.result() for f in futures]
    total = {k: sum(r[k] for r in results) for k in results[0]}
    bad = total["torn"] + total["lost"] + total["leftovers"] + total["unclean"]
    print(f"  ({total['unlock_kills']} kills right after an unlock, {total['cut_saves']} cut a save short, "
          f"{total['unclean']} unclean next starts, {time.monotonic() - t0:.0f} s)")
    print(f"kills={total['kills']} torn={total['torn']} lost={total['lost']} leftovers={total['leftovers']}")
    if not bad and not args.keep:
        shutil.rmtree(base, ignore_errors=True)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
