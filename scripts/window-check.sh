#!/usr/bin/env bash
# Plays the game in a real window on a bare X server (Xvfb, no window manager) and checks what
# headless runs cannot: full screen where nothing carries the request out, the press that comes
# with the focus, the catalogue row in an upright window, and every control of the menu. Writes screenshots and the game's
# log into OUTDIR (default: ./window-check, in the folder it is called from) and says PASS or FAIL
# per check; the exit status is the number of failed checks.
#
#   scripts/window-check.sh [OUTDIR]
#
# Needs xvfb, xdotool, x11-apps, x11-utils and netpbm (installed with apt-get when missing and allowed).
set -uo pipefail
here="$(pwd)"
repo="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-window-check}"
case "$out" in /*) ;; *) out="$here/$out" ;; esac
mkdir -p "$out"

need=()
for tool in xvfb-run:xvfb xdotool:xdotool xlogo:x11-apps xwininfo:x11-utils xwdtopnm:netpbm xwd:x11-apps; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || need+=("${tool##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "window-check: installing ${need[*]}"
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y "${need[@]}" >/dev/null
  elif command -v sudo >/dev/null; then sudo apt-get install -y "${need[@]}" >/dev/null
  else echo "window-check: need root to install ${need[*]}" >&2; exit 2; fi
fi

"$repo/scripts/build.sh" --target ragdoll_playground >/dev/null || exit 2
export RP_GAME="$repo/build/ragdoll_playground" RP_OUT="$out"

# Everything below runs inside the X server.
xvfb-run -a -s "-screen 0 1920x1080x24" bash -s <<'EOF'
set -uo pipefail
fails=0
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$RP_OUT/$1.png"; }
check() { if eval "$2"; then echo "PASS  $1"; else echo "FAIL  $1"; fails=$((fails + 1)); fi; }
geometry() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
spawns() { grep -c "Данные сохранены" "$1/log.txt" 2>/dev/null || true; }
start() {  # data folder, size[, first scene]; sets GP and WID
  rm -rf "$1"
  SDL_AUDIODRIVER=dummy "$RP_GAME" --scene "${3:-1}" --data-dir "$1" --size "$2" >"$1.out" 2>&1 &
  GP=$!
  WID=""
  # This copy's own window: one of an earlier copy may still be closing.
  for _ in $(seq 50); do WID=$(xdotool search --pid "$GP" --name "Ragdoll Playground" 2>/dev/null | head -1); [ -n "$WID" ] && break; sleep 0.1; done
  sleep 1.5
}
stop() { kill "$GP" 2>/dev/null; wait "$GP" 2>/dev/null; }
# Press at (x, y) of the window, move by (dx, dy) in steps, let go.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4
  xdotool mousemove --window "$WID" "$x" "$y" mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((x + dx * i / 10)) $((y + dy * i / 10)) sleep 0.03; done
  xdotool mouseup 1
  sleep 0.8
}

# 1. Full screen on a server with no window manager, a drag from a card, and back.
d="$RP_OUT/data-fullscreen"
start "$d" 1280x592
shot 01-window
xdotool key --window "$WID" F11; sleep 1.5
check "F11 covers the screen" '[ "$(geometry "$WID")" = 1920x1080 ]'
shot 02-fullscreen
before=$(spawns "$d")
drag 120 960 0 -500   # the first card of the catalogue, in screen-sized layout
check "a drag from a card in full screen spawns the item" '[ "$(spawns "$d")" -gt "$before" ]'
shot 03-fullscreen-after-drag
xdotool key --window "$WID" F11; sleep 1.5
check "F11 again brings the window back" '[ "$(geometry "$WID")" = 1280x592 ]'
shot 04-window-again
stop
cp "$d/log.txt" "$RP_OUT/log-fullscreen.txt"

# 2. The press that brings the window the focus (a window manager focuses on the press itself).
d="$RP_OUT/data-focus"
start "$d" 1280x592
xlogo -geometry 200x200+0+0 & XP=$!
sleep 1
xdotool windowfocus "$(xdotool search --name xlogo | head -1)"; sleep 0.3
xdotool mousemove --window "$WID" 66 530 windowfocus "$WID" mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((66 + 20 * i)) $((530 - 30 * i)) sleep 0.03; done
xdotool mouseup 1; sleep 0.8
check "the first press into an unfocused window spawns the item" '[ "$(spawns "$d")" -gt 0 ]'
shot 05-focus
kill "$XP" 2>/dev/null
stop

# 3. An upright window: the row scrolls sideways from a card, and a drag up still spawns.
d="$RP_OUT/data-portrait"
start "$d" 400x800
shot 06-portrait
drag 120 760 -70 4
check "a sideways drag on a card spawns nothing" '[ "$(spawns "$d")" -eq 0 ]'
shot 07-portrait-scrolled
drag 44 760 0 -400   # the builder, moved left with the row
check "a drag up from a card spawns the item" '[ "$(spawns "$d")" -gt 0 ]'
shot 08-portrait-spawned
stop
# 4. The menu, every control pressed (window 1280x592; points from its top left corner).
d="$RP_OUT/data-menu"
start "$d" 1280x592 0
tap() { xdotool mousemove --window "$WID" "$1" "$2" mousedown 1; sleep 0.05; xdotool mouseup 1; sleep "${3:-0.6}"; }
slide() {  # y, from x, to x
  xdotool mousemove --window "$WID" "$2" "$1" mousedown 1
  for i in 1 2 3 4 5 6 7 8; do xdotool mousemove --window "$WID" $(($2 + ($3 - $2) * i / 8)) "$1" sleep 0.03; done
  xdotool mouseup 1; sleep 0.4
}
shot 09-menu
tap 640 472; shot 10-settings          # Settings
for x in 433 537 640 743; do tap "$x" 445 0.3; done
shot 11-settings-pt
tap 847 445                            # Deutsch, the last one pressed
slide 247 880 500                      # volume down
slide 341 400 700                      # zoom speed up
shot 12-settings-de
tap 130 143 1.6                        # Zurück; the panel shrinks away
tap 640 379; shot 13-shop              # Shop: the first run's free spin waits
tap 920 373 2.5; shot 13-spinning      # Spin: still turning, slower
check "the wheel is still turning two seconds into a spin" '! grep -q "Player WIN" "$d/log.txt"'
sleep 3.5; shot 13-won                 # at rest: the reward panel shows the prize under the pointer
check "a spin that comes to rest grants its sector's prize" 'grep -q "Player WIN" "$d/log.txt" && grep -q "\"firstWheel\": 1" "$d/prefs.json"'
tap 920 498 0.8; shot 13-taken         # Take it
tap 130 143 1.6
tap 105 545; shot 13-vote              # Abstimmung, bottom left
tap 390 514 1                          # the first option's vote: a rewarded advertisement
tap 897 470 1                          # skipped before the end
check "a skipped advertisement records no vote" '! grep -q "VotedForSlider" "$d/prefs.json" 2>/dev/null'
tap 888 514 16.5                       # the third option's vote, watched to the end
tap 897 470 1; shot 13-voted           # closed: its bar is green
check "a watched advertisement records the vote at once" 'grep -q "\"VotedForSlider2\": 1" "$d/prefs.json"'
tap 130 143 1.6
tap 640 286; shot 14-maps              # Spielen
tap 640 452 1.5; shot 15-ad-card       # the locked Fabrik: a rewarded advertisement
tap 897 470 1                          # skipped before the end
check "skipping the advertisement keeps the map locked" '! grep -q "map8" "$d/prefs.json" 2>/dev/null'
tap 181 287 3; shot 16-meadow          # Wiese starts the first map
check "a map card starts its map" 'grep -q "MapIndex: 0" "$d/log.txt"'
tap 83 43; shot 17-leave               # Menü asks first
tap 753 344 0.8                        # Bleiben
tap 83 43 0.8
tap 527 344 4; shot 18-menu-again      # Zum Menü; the interstitial shows two seconds later
check "going back to the menu shows an interstitial" 'grep -q "interstitial advertisement opened" "$d/log.txt"'
shot 19-interstitial
check "the language and the zoom speed are stored" 'grep -q "\"lastLang\": \"de\"" "$d/prefs.json" && ! grep -q "\"ZoomCameraSet\": 1\b" "$d/prefs.json"'
stop
cp "$d/log.txt" "$RP_OUT/log-menu.txt"
# 5. Guns and grenades together (window 1280x592): two ragdolls, a rifle dropped on the first one's
# hand, frozen, fired singly and continuously, then a frag grenade thrown between them and
# set off from its panel; then the two clean-up buttons.
d="$RP_OUT/data-guns-grenades"
start "$d" 1280x592
drag 67 530 280 -280; sleep 2      # the first ragdoll, on the left
drag 67 530 530 -280; sleep 2      # the second one, further right
tap 1096 501                       # the guns' page: the buttons stand in the strip's right end, in two rows
xdotool mousemove --window "$WID" 666 530 mousedown 1   # the rifle, dropped on the first ragdoll
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((666 - 20 * i)) $((530 - 20 * i)) sleep 0.03; done
sleep 0.4; xdotool mouseup 1; sleep 2.3
drag 485 430 -10 -15; sleep 0.5    # picked up and let go on its hand: the gun panel opens
shot 20-gun-in-hand
tap 210 232 0.3                    # frozen where the hand holds it, level at the other one (it comes out of
                                   # its card level and is carried at the angle it has), so the arm cannot pull it round
for _ in 1 2 3; do tap 60 154 0.5; done
tap 136 154 1.0; shot 21-firing
sleep 0.5; tap 136 154 1.0         # continuous fire off
tap 1032 560                       # the explosives' page, below the ragdolls' button
drag 306 530 250 -300; sleep 2     # a frag grenade thrown between them
shot 22-grenade
tap 565 434 0.8; shot 23-grenade-panel
tap 66 138 1.6; shot 24-blast      # Use: it goes off a moment and a half later
sleep 1.5; shot 25-after-blast
check "a grenade set off from its panel pushes what lies around it" 'grep -q "Explosion wave applied." "$d/log.txt"'
tap 1240 501 0.6; shot 26-ragdolls-cleared   # the upper clean-up button: every ragdoll
check "the ragdolls' clean-up button removes the two ragdolls" 'grep -q "Clean-up: 2 ragdolls removed" "$d/log.txt"'
tap 1240 560 0.6; shot 27-all-cleared        # the lower one: everything spawned (the rifle is left)
check "the clean-up button for everything removes what is left" 'grep -Eq "Clean-up: [1-9][0-9]* spawned items removed" "$d/log.txt"'
check "guns and grenades played together log no error" '! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-guns-grenades.txt"

# 6. A dragged gun cuts nothing (window 1280x592): six ragdolls dropped in a heap, the rotary gun
# put down left of it, pressed and swept fast through the heap and back three times, then let go
# beyond it. No part of the heap loses health from the sweep (damage lines in the log stay as
# they were once the heap had settled); the gun lies where it was let go (see 28-after-sweep).
d="$RP_OUT/data-drag-sweep"
start "$d" 1280x592
damage() { grep -c "Получено урона" "$d/log.txt" 2>/dev/null || true; }
for _ in 1 2 3 4 5 6; do drag 67 530 573 -300; sleep 0.6; done   # the scientist, dropped on one spot
sleep 4                                # the heap settles (landing on one another hurts a little)
tap 1096 501                           # the guns' page
drag 426 530 -176 -100; sleep 1.5      # the rotary gun, let go just over the ground left of the heap
shot 28-before-sweep
settled=$(damage)
xdotool mousemove --window "$WID" 250 430 mousedown 1
for _ in 1 2 3; do                     # along the ground, through the heap's middle, and back
  for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((250 + 75 * i)) 432 sleep 0.03; done
  for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((1000 - 75 * i)) 432 sleep 0.03; done
done
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((250 + 75 * i)) $((432 - 13 * i)) sleep 0.03; done
sleep 0.6; shot 28-sweep-held          # held still beyond the heap: the gun hangs under the pointer
xdotool mouseup 1; sleep 2
shot 28-after-sweep
check "a gun swept through a heap of ragdolls hurts none of them" '[ "$(damage)" -eq "$settled" ]'
check "the sweep logs no error" '! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-drag-sweep.txt"

# 7. Tracers and hits (window 1280x592): a ragdoll lying on the right, a rifle put down level on the
# left, pressed and set to continuous fire. Mid-burst the bullets between them are warm streaks a
# player can follow (at least 12 by 2 pixels each: the frame has many more warm pixels there than
# one streak's 24), and the hits hurt the ragdoll (see 29-tracers, 29-hits).
d="$RP_OUT/data-tracers"
start "$d" 1280x592
warm() {  # PNG, left, top, width, height in the window: warm bright pixels (a tracer's, not the sky's or the grass')
  local wx wy
  read -r wx wy < <(xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
  pngtopnm "$1" | pnmcut $(($2 + wx)) $(($3 + wy)) "$4" "$5" | python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    start = pos
    while not data[pos:pos + 1].isspace(): pos += 1
    fields.append(data[start:pos])
px = data[pos + 1:]
print(sum(1 for i in range(0, len(px) - 2, 3) if px[i] >= 200 and px[i + 1] >= 140 and px[i + 2] <= 170))'
}
drag 67 530 833 -150; sleep 3          # the scientist, on the right
tap 1096 501                           # the guns' page
drag 666 530 -446 -101; sleep 1.5      # the rifle, let go level just over the ground on the left
tap 220 429 0.8                        # pressed: the gun panel opens
tap 136 154 0.25                       # continuous fire on
shot 29-tracers
sleep 1.2; shot 29-hits
tap 136 154 0.5                        # and off
check "bullets in flight are tracer streaks a player can see" '[ "$(warm "$RP_OUT/29-tracers.png" 300 390 500 60)" -ge 48 ]'
check "the bullets hit the ragdoll" 'grep -q "Получено урона" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-tracers.txt"

# The quit button ends the game by itself, with status 0.
d="$RP_OUT/data-quit"
start "$d" 1280x592 0
tap 1184 545 0.2
for _ in $(seq 50); do kill -0 "$GP" 2>/dev/null || break; sleep 0.1; done
check "the quit button ends the game" '! kill -0 "$GP" 2>/dev/null && wait "$GP"'
stop

echo "screenshots and logs in $RP_OUT"
exit $fails
EOF
