#!/usr/bin/env bash
# Plays the game in a real window on a bare X server (Xvfb, no window manager) and checks what
# headless runs cannot: full screen where nothing carries the request out, the press that comes
# with the focus, the catalogue row in an upright window, every control of the menu, a held gun
# pressed beside it and the mirror button of the gun panel. Writes screenshots and the game's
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
  for _ in $(seq 200); do WID=$(xdotool search --pid "$GP" --name "Ragdoll Playground" 2>/dev/null | head -1); [ -n "$WID" ] && break; sleep 0.1; done
  # No window in 20 s (a machine busy with builds): say so, and let the section's checks fail rather
  # than wait for ever (xwininfo without a window waits for a click).
  [ -n "$WID" ] || { echo "window-check: the game's window did not show for $1"; WID=0; }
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
tap 527 344 4; shot 18-menu-again      # Zum Menü; the interstitial shows at once, before the menu
check "going back to the menu shows an interstitial" 'grep -q "interstitial advertisement opened" "$d/log.txt"'
shot 19-interstitial
check "the language and the zoom speed are stored" 'grep -q "\"lastLang\": \"de\"" "$d/prefs.json" && ! grep -q "\"ZoomCameraSet\": 1\b" "$d/prefs.json"'
stop
cp "$d/log.txt" "$RP_OUT/log-menu.txt"
# 5. Guns and grenades together (window 1280x592; world points where the start view shows them): two ragdolls, a rifle dropped on the first one's
# hand, frozen, fired singly and continuously, then a frag grenade thrown between them and
# set off from its panel; then the two clean-up buttons.
d="$RP_OUT/data-guns-grenades"
start "$d" 1280x592
drag 67 530 93 -389; sleep 2       # the first ragdoll, on the left
drag 67 530 503 -389; sleep 2      # the second one, further right
tap 1096 501                       # the guns' page: the buttons stand in the strip's right end, in two rows
xdotool mousemove --window "$WID" 666 530 mousedown 1   # the rifle, dropped on the first ragdoll
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((666 - 31 * i)) $((530 - 26 * i)) sleep 0.03; done
sleep 0.4; xdotool mouseup 1; sleep 2.3
drag 386 435 -16 -24; sleep 0.5    # picked up and let go on its hand: the gun panel opens
shot 20-gun-in-hand
tap 233 191 0.3                    # frozen where the hand holds it, level at the other one (it comes out of
                                   # its card level and is carried at the angle it has), so the arm cannot pull it round
for _ in 1 2 3; do tap 53 115 0.5; done
tap 113 115 1.0; shot 21-firing
sleep 0.5; tap 113 115 1.0         # continuous fire off
tap 1032 560                       # the explosives' page, below the ragdolls' button
drag 306 530 196 -422; sleep 2     # a frag grenade thrown between them
shot 22-grenade
tap 517 442 0.8; shot 23-grenade-panel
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

# 6. The fuse shows (window 1280x592): a fuel barrel dragged out and set off from its panel shows
# its fuse until the blast (a red ring about it that closes in, a blinking light, a tick), and
# the big bomb hangs a moment under its parachute with its fuse burning, then falls and goes off.
d="$RP_OUT/data-fuse"
reds() {  # red pixels of a fuse ring in the window's box x y w h (read off the whole screen)
  local ox oy
  ox=$(xwininfo -id "$WID" | awk '/Absolute upper-left X/ {print $4}')
  oy=$(xwininfo -id "$WID" | awk '/Absolute upper-left Y/ {print $4}')
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left $((ox + $1)) -top $((oy + $2)) -width "$3" -height "$4" | pnmtoplainpnm |
    tr -s ' \n' '\n' | awk 'NR == 4 { m = $1 } NR > 4 { v[k++] = $1 / m * 255; if (k == 3) { n += v[0] > 190 && v[1] < 130 && v[2] < 130; k = 0 } } END { print n + 0 }'
}
start "$d" 1280x592
tap 1032 560                       # the explosives' page
drag 67 530 573 -130; sleep 1.5    # the fuel barrel, let go over the middle; it lands near (640, 427)
before=$(reds 600 340 80 45)       # the sky and hill above it
shot 28-barrel
tap 640 427 0.6                    # its panel opens
tap 66 138 0.2                     # Use: it burns for a second and a half
lit=$(reds 600 340 80 45); shot 29-fuse-lit
check "the barrel's fuse shows at once after Use (ring pixels above it: $before before, $lit after)" '[ "$before" -lt 5 ] && [ "$lit" -gt 20 ]'
sleep 0.7; shot 30-fuse-late       # the ring closer in, the light blinking faster
sleep 1.0; shot 31-barrel-blast
check "the fuse is lit when Use is pressed and the barrel goes off after it" 'grep -q "The fuse of \"FuelBarrel.*\" burns: 1.5 s" "$d/log.txt" && grep -q "Explosion wave applied." "$d/log.txt"'
sleep 1.5
drag 186 530 714 -290; sleep 0.2   # the big bomb, let go up in the sky on the right
shot 32-bomb-parachute
check "the big bomb's fuse burns from the moment it comes" 'grep -q "The fuse of \"BombBig.*\" burns" "$d/log.txt"'
sleep 1.5; shot 33-bomb-falls      # its parachute cut away
sleep 3.5; shot 34-bomb-blast
check "the big bomb goes off by itself within five seconds" '[ "$(grep -c "Explosion wave applied." "$d/log.txt")" -ge 2 ]'
check "the fuses log no error" '! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-fuse.txt"

# 7. Settings kept, presses right after Back, result messages (window 1280x592, menu; its own data folder).
d="$RP_OUT/data-settings-kept"
declare -F tap >/dev/null || tap() { xdotool mousemove --window "$WID" "$1" "$2" mousedown 1; sleep 0.05; xdotool mouseup 1; sleep "${3:-0.6}"; }
declare -F slide >/dev/null || slide() {
  xdotool mousemove --window "$WID" "$2" "$1" mousedown 1
  for i in 1 2 3 4 5 6 7 8; do xdotool mousemove --window "$WID" $(($2 + ($3 - $2) * i / 8)) "$1" sleep 0.03; done
  xdotool mouseup 1; sleep 0.4
}
start "$d" 1280x592 0
tap 640 472                            # Settings
slide 247 880 560                      # volume to about a third
slide 341 400 620                      # zoom speed a few steps up
tap 742 445                            # Português
shot 40-settings-set
tap 130 143 0.2                        # Voltar, and 0.2 s later Loja
tap 640 379 1; shot 41-shop-right-after-back
check "a press 0.2 s after Back opens its panel" 'grep -q "lastFreeSpinDate" "$d/prefs.json"'
tap 920 373 6                          # the free spin, to its end
tap 920 498 0.5                        # its reward panel closed, if it opened
tap 920 373 0.3; shot 42-no-spins-left # Spin with none left
check "Spin with no spin left says so" 'grep -q "Message shown: msg.wheel.no_spins \"Sem giros" "$d/log.txt"'
tap 920 457 1                          # +1 spin: a rewarded advertisement
tap 897 470 0.4; shot 43-ad-skipped    # skipped before the end
check "a skipped advertisement says so" 'grep -q "Message shown: msg.ads.skipped" "$d/log.txt"'
tap 130 143 0.6
tap 105 545                            # Votação
tap 390 514 16.5                       # the first option's vote, watched to the end
tap 897 470 0.5; shot 45-vote-counted  # closed: the thanks show, its bar and number have grown
check "a vote says it was counted" 'grep -q "Message shown: msg.vote.counted" "$d/log.txt"'
tap 130 143 0.6
tap 1184 545 0.2                       # Sair: a clean quit
for _ in $(seq 50); do kill -0 "$GP" 2>/dev/null || break; sleep 0.1; done
stop
lines=$(wc -l < "$d/log.txt")
# The same data folder again: the second run.
SDL_AUDIODRIVER=dummy "$RP_GAME" --scene 0 --data-dir "$d" --size 1280x592 >"$d.out2" 2>&1 &
GP=$!
WID=""
for _ in $(seq 200); do WID=$(xdotool search --pid "$GP" --name "Ragdoll Playground" 2>/dev/null | head -1); [ -n "$WID" ] && break; sleep 0.1; done
sleep 1.5
tap 640 472; shot 44-settings-after-restart
check "the volume set is kept across a restart" 'grep -Eq "\"SoundVolume\": [1-4][0-9]\b" "$d/prefs.json" && tail -n +$((lines + 1)) "$d/log.txt" | grep -q "Volume set: Base=0\.1"'
check "the zoom speed and the language are kept across a restart" 'grep -q "\"lastLang\": \"pt\"" "$d/prefs.json" && ! grep -q "\"ZoomCameraSet\": 1\b" "$d/prefs.json"'
stop
cp "$d/log.txt" "$RP_OUT/log-settings-kept.txt"

# 8. A held gun can be pressed (window 1280x592): a ragdoll takes a rifle into its hand and sits
# down with it lying on the ground, a few pixels thick; with the panels closed, a press on the ground
# just below the end of the rifle's wooden stock (found in the frame by its colour) opens the gun panel.
d="$RP_OUT/data-held-gun"
start "$d" 1280x592
drag 67 530 280 -280; sleep 2      # a ragdoll, on the left
tap 1096 501                       # the guns' page
xdotool mousemove --window "$WID" 666 530 mousedown 1   # the rifle, dropped on the ragdoll
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((666 - 20 * i)) $((530 - 20 * i)) sleep 0.03; done
sleep 0.4; xdotool mouseup 1; sleep 2.3
drag 485 430 -10 -15; sleep 2      # picked up and let go on its hand
tap 900 330 0.5                    # the sky: the panels close
shot 50-held-gun
check "the ragdoll's hand took the rifle, whose panel opened" '[ "$(grep -c "Gun panel:" "$d/log.txt")" -ge 1 ]'
# The window's pixels: wood brown (red over green over blue, not skin or blood) above the ground line.
wx=$(xwininfo -id "$WID" | awk '/Absolute upper-left X/ {print $4}'); wy=$(xwininfo -id "$WID" | awk '/Absolute upper-left Y/ {print $4}')
stock=$(xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left $((wx + 300)) -top $((wy + 360)) -width 500 -height 84 |
  pnmdepth 255 | pnmtoplainpnm | tail -n +4 | tr -s ' \n' '\n\n' | grep . |
  awk '{v[k++ % 3] = $1} k % 3 == 0 {r = v[0]; g = v[1]; b = v[2]; x = p % 500; y = int(p / 500); p++;
         if (r - g > 30 && g - b > 12 && g > 40 && g < 115 && r < 210) {c++; if (x > mx) mx = x; low[x] = y > low[x] ? y : low[x]}}
       END {if (c > 8) printf "%d %d\n", 300 + mx - 3, 360 + low[mx - 3]}')
echo "window-check: the rifle's stock at ${stock:-nowhere}"
selected=$(grep -c "Gun panel:" "$d/log.txt")
if [ -n "$stock" ]; then set -- $stock; tap "$1" $(($2 + 7)) 0.6; fi
shot 51-held-gun-pressed
check "a press seven pixels below a held rifle lying on the ground opens its panel" '[ "$(grep -c "Gun panel:" "$d/log.txt")" -gt "$selected" ]'
stop
cp "$d/log.txt" "$RP_OUT/log-held-gun.txt"

# 9. The mirror button (window 1280x592): a ragdoll on the left and a rifle let down on the meadow
# to its right (it may come to rest pointing either way); pressed, frozen and fired once, then
# mirrored and fired again: one shot of the two, and only one, hits the ragdoll (a bullet of the
# rifle takes exactly 8).
d="$RP_OUT/data-mirror"
start "$d" 1280x592
drag 67 530 230 -280; sleep 2.5    # the ragdoll, on the left
tap 1096 501                       # the guns' page
xdotool mousemove --window "$WID" 67 530 mousedown 1   # the first rifle, held still a moment before it is let go
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((67 + 57 * i)) $((530 - 12 * i)) sleep 0.03; done
sleep 0.5; xdotool mouseup 1; sleep 2
shot 52-rifle-dropped
tap 637 437 0.6                    # a press at it on the ground opens its panel
check "a press on a rifle lying on the ground opens its panel" 'grep -q "Gun panel:" "$d/log.txt"'
tap 233 191 0.3                    # frozen
hits() { grep -c "Получено урона: -8$" "$d/log.txt" || true; }
tap 53 115 1.0                     # a single shot
first=$(hits)
tap 173 191 0.6; shot 53-mirrored  # Mirror
check "the mirror button turns the rifle the other way" 'grep -q "mirrored: it faces the other way" "$d/log.txt"'
tap 53 115 1.0; shot 54-mirrored-shot
second=$(( $(hits) - first ))
echo "window-check: the ragdoll was hit by $first shot(s) before the mirror and $second after it"
check "mirrored, its shot leaves the other way: one of the two shots hits the ragdoll" '[ $((first + second)) -eq 1 ]'
tap 173 191 0.6; shot 55-mirrored-back
check "mirrored again it faces the way it came" 'grep -q "mirrored: it faces the way it came" "$d/log.txt"'
check "aiming a rifle logs no error" '! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-mirror.txt"

# 10. Zoom about the pointer (window 1280x592): the wheel turned in with the pointer on the bush at
# the left edge of the start view keeps the bush under the pointer (a zoom about the middle would
# carry it off the screen); then the wheel all the way in high in the sky and all the way out: the
# ground stays above the catalogue (the row just above it is never sky).
# The game window alone, as a picture (NAME.png) and pixels to read (NAME.pnm).
wshot() {
  local geo; geo=$(xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  set -- "$1" $geo
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left "$2" -top "$3" -width "$4" -height "$5" | pnmdepth 255 > "$RP_OUT/$1.pnm"
  pnmtopng < "$RP_OUT/$1.pnm" > "$RP_OUT/$1.png"
}
# "r g b" of the pixel at (x, y) of a window picture.
pixel() { python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
fields = data.split(maxsplit=4)
w, h = int(fields[1]), int(fields[2])
o = len(data) - w * h * 3 + (int(sys.argv[3]) * w + int(sys.argv[2])) * 3
print(data[o], data[o + 1], data[o + 2])' "$RP_OUT/$1.pnm" "$2" "$3"; }
is_sky() { local c; c=($(pixel "$1" "$2" "$3")); [ "${c[2]}" -gt $((c[0] + 40)) ] && [ "${c[2]}" -gt "${c[1]}" ]; }
is_bush() { local c; c=($(pixel "$1" "$2" "$3")); [ "${c[0]}" -lt 90 ] && [ "${c[1]}" -gt 110 ] && [ "${c[2]}" -lt 90 ]; }
is_dark() { local c; c=($(pixel "$1" "$2" "$3")); [ "${c[0]}" -lt 40 ] && [ "${c[1]}" -lt 40 ] && [ "${c[2]}" -lt 60 ]; }
brightness() { local c; c=($(pixel "$1" "$2" "$3")); echo $((c[0] + c[1] + c[2])); }
wheel() { xdotool mousemove --window "$WID" "$1" "$2"; for _ in $(seq "$4"); do xdotool click "$3"; sleep 0.05; done; sleep 0.4; }
d="$RP_OUT/data-zoom"
start "$d" 1280x592
wshot 60-zoom-start
check "the start view shows the bush at its left edge" 'is_bush 60-zoom-start 20 440'
before=$(grep -c "newZoom" "$d/log.txt")
wheel 20 440 5 3                          # three notches in, the pointer on the bush
wshot 61-zoom-in-on-bush
check "three wheel notches zoom three times" '[ "$(grep -c "newZoom" "$d/log.txt")" -ge $((before + 3)) ]'
check "the bush is still under the pointer after zooming in on it" 'is_bush 61-zoom-in-on-bush 20 440'
wheel 640 120 5 12; wshot 62-zoom-closest    # all the way in, the pointer high in the sky
# The row just above the catalogue (whose top edge is at 470): grass, or earth, never sky.
ground_row() { ! is_sky "$1" 300 468 && ! is_sky "$1" 640 468 && ! is_sky "$1" 900 468; }
check "zoomed all the way in high up, the ground still shows above the catalogue" 'ground_row 62-zoom-closest'
wheel 640 120 4 16; wshot 63-zoom-farthest   # all the way out
check "zoomed all the way out, the ground rests on the catalogue and the rest of the view is sky" 'ground_row 63-zoom-farthest && is_sky 63-zoom-farthest 640 400 && is_sky 63-zoom-farthest 200 130'
stop
cp "$d/log.txt" "$RP_OUT/log-zoom.txt"

# 11. The banner is clear of the world (windows 1280x592 and 400x800): the view starts under it,
# the band beside it is a dark bar, not sky cut off; the question before leaving dims it.
d="$RP_OUT/data-banner"
start "$d" 1280x592
wshot 64-banner-wide
check "beside the banner is the dark bar, under it the sky" 'is_dark 64-banner-wide 4 50 && is_sky 64-banner-wide 640 96'
bright=$(brightness 64-banner-wide 360 4)
tap 83 43; wshot 65-banner-dimmed         # Menu: the question
check "the question before leaving dims the banner too" '[ "$(brightness 65-banner-dimmed 360 4)" -lt $((bright * 6 / 10)) ]'
tap 753 344 0.8                            # Stay
stop
start "$d" 400x800
wshot 66-banner-upright
check "upright, the world starts under the banner" 'is_sky 66-banner-upright 200 66 && is_dark 66-banner-upright 2 30'
stop
cp "$d/log.txt" "$RP_OUT/log-banner.txt"

# 12. The car stays on the map (window 1280x592, the Meadow): a car out of the catalogue, its engine
# switched on from its panel; the view follows it to the map's right wall, where it stays in sight
# against the wall, nothing brought back or removed; a pan on the sky ends the following.
d="$RP_OUT/data-car-on-map"
start "$d" 1280x592
# Car-yellow pixels in the window above the catalogue strip.
car_pixels() {
  local wx wy
  read -r wx wy < <(xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
  xwd -root -silent | xwdtopnm 2>/dev/null | pamcut -left "$wx" -top "$wy" -width 1280 -height 460 | pnmdepth 255 |
    python3 -c 'import sys
d = sys.stdin.buffer.read().split(b"\n", 3)
px = d[3]
print(sum(1 for i in range(0, len(px) - 2, 3) if px[i] > 200 and 140 < px[i + 1] < 215 and px[i + 2] < 90))'
}
tap 1096 560                       # the cars' page
drag 67 530 280 -280; sleep 2      # the yellow car, dropped on the grass
tap 346 420 0.8                    # pressed: the car panel
tap 61 123 3; shot 70-car-followed # the engine on: the view goes with it
check "a running car takes the view along" 'grep -q "The view follows \"CarAventodor\"" "$d/log.txt"'
sleep 5; shot 71-car-at-wall
check "the car stays on the map, in sight at the wall" '[ "$(car_pixels)" -gt 150 ]'
check "nothing had to be brought back onto the map or removed" '! grep -Eq "Brought back onto the map|Removed off the map" "$d/log.txt"'
drag 640 160 400 0; sleep 1; shot 72-car-panned-away
check "a pan by the player ends the following" 'grep -q "The view stops following \"CarAventodor\"" "$d/log.txt"'
check "the car on the map logs no error" '! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-car-on-map.txt"

# 13. A wheel spin is never lost (window 1280x592): the shop closed mid-spin wins the spin's prize at
# once; the game killed mid-spin wins it at its next start.
d="$RP_OUT/data-wheel-saves"
start "$d" 1280x592 0
tap 640 379                            # Shop: the first run's free spin
tap 920 373 1.2                        # Spin
tap 130 143 1.6; shot 80-spin-put-away # back to the menu while it turns
check "a spin cut short by closing the shop wins its prize at once" 'grep -q "it wins its prize now" "$d/log.txt" && grep -q "Player WIN" "$d/log.txt"'
check "and no prize is left pending" '! grep -q "wheelPendingPrize" "$d/prefs.json"'
stop
d="$RP_OUT/data-wheel-kill"
start "$d" 1280x592 0
tap 640 379
tap 920 373 1.2
kill -9 "$GP"; wait "$GP" 2>/dev/null
check "a spin paid and killed mid-turn leaves its prize pending on disk" 'grep -q "wheelPendingPrize" "$d/prefs.json"'
SDL_AUDIODRIVER=dummy "$RP_GAME" --scene 0 --data-dir "$d" --size 1280x592 >"$d.out2" 2>&1 &
GP=$!                                  # the next start, on the same folder
WID=""
for _ in $(seq 200); do WID=$(xdotool search --pid "$GP" --name "Ragdoll Playground" 2>/dev/null | head -1); [ -n "$WID" ] && break; sleep 0.1; done
sleep 1.5
tap 640 379; shot 81-after-kill        # the shop after the next start: no spin left, the prize was given
check "the next start gives the prize of the spin the kill cut short" 'grep -q "a spin cut short last time wins its prize now" "$d/log.txt" && ! grep -q "wheelPendingPrize" "$d/prefs.json"'
stop

# 14. A dragged gun cuts nothing (window 1280x592): six ragdolls dropped in a heap, the rotary gun
# put down left of it, pressed and swept fast through the heap and back three times, then let go
# beyond it. No part of the heap loses health from the sweep (damage lines in the log stay as
# they were once the heap had settled); the gun lies where it was let go (see 92-after-sweep).
d="$RP_OUT/data-drag-sweep"
start "$d" 1280x592
damage() { grep -c "Получено урона" "$d/log.txt" 2>/dev/null || true; }
for _ in 1 2 3 4 5 6; do drag 67 530 573 -300; sleep 0.6; done   # the scientist, dropped on one spot
sleep 4                                # the heap settles (landing on one another hurts a little)
tap 1096 501                           # the guns' page
drag 426 530 -176 -100; sleep 1.5      # the rotary gun, let go just over the ground left of the heap
shot 90-before-sweep
settled=$(damage)
xdotool mousemove --window "$WID" 250 430 mousedown 1
for _ in 1 2 3; do                     # along the ground, through the heap's middle, and back
  for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((250 + 75 * i)) 432 sleep 0.03; done
  for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((1000 - 75 * i)) 432 sleep 0.03; done
done
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((250 + 75 * i)) $((432 - 13 * i)) sleep 0.03; done
sleep 0.6; shot 91-sweep-held          # held still beyond the heap: the gun hangs under the pointer
xdotool mouseup 1; sleep 2
shot 92-after-sweep
check "a gun swept through a heap of ragdolls hurts none of them" '[ "$(damage)" -eq "$settled" ]'
check "the sweep logs no error" '! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-drag-sweep.txt"

# 15. Tracers and hits (window 1280x592): a ragdoll lying on the right, a rifle put down level on the
# left, pressed and set to continuous fire. Mid-burst the bullets between them are warm streaks a
# player can follow (at least 12 by 2 pixels each: the frame has many more warm pixels there than
# one streak's 24), and the hits hurt the ragdoll (see 93-tracers, 94-hits).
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
tap 113 115 0.25                       # continuous fire on
shot 93-tracers
sleep 1.2; shot 94-hits
tap 113 115 0.5                        # and off
check "bullets in flight are tracer streaks a player can see" '[ "$(warm "$RP_OUT/93-tracers.png" 300 390 500 60)" -ge 48 ]'
check "the bullets hit the ragdoll" 'grep -q "Получено урона" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-tracers.txt"

# 16. The screen turns (window 390x844 upright, the Meadow): the wheel zooms out, the window turns
# to 844x390 and back; after each turn the meadow's grass line shows in the lowest third of the
# window at three columns, just above the catalogue, never only sky and hills there.
# Whether the grass line (bright green, not the hills' paler green) crosses column x in the lowest third.
grass_low() { python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
fields = data.split(maxsplit=4)
w, h = int(fields[1]), int(fields[2])
base, x = len(data) - w * h * 3, int(sys.argv[2])
def grass(y):
    o = base + (y * w + x) * 3
    r, g, b = data[o], data[o + 1], data[o + 2]
    return g > r + 50 and g > b + 90
sys.exit(0 if any(grass(y) for y in range(h * 2 // 3, h)) else 1)' "$RP_OUT/$1.pnm" "$2"; }
d="$RP_OUT/data-turn"
start "$d" 390x844
wheel 200 400 4 3; wshot 95-turn-upright-zoomed
check "upright and zoomed out, the grass line rests above the catalogue" 'grass_low 95-turn-upright-zoomed 100 && grass_low 95-turn-upright-zoomed 300'
xdotool windowsize "$WID" 844 390; sleep 1.5; wshot 96-turned-wide
check "turned wide, the grass line still rests above the catalogue" 'grass_low 96-turned-wide 520 && grass_low 96-turned-wide 640 && grass_low 96-turned-wide 780'
xdotool windowsize "$WID" 390 844; sleep 1.5; wshot 97-turned-upright
check "turned upright again, the grass line still rests above the catalogue" 'grass_low 97-turned-upright 100 && grass_low 97-turned-upright 300'
stop
cp "$d/log.txt" "$RP_OUT/log-turn.txt"

# 17. The player's mods (window 1280x592): a map of their own in mods/ has its card (named by the
# mod's text) in the level selection and plays; a translation fix shows on the selection's title; the
# scientist repainted in a red coat is red on the map; a broken map is refused with a message.
d="$RP_OUT/data-mods"
rm -rf "$d"; mkdir -p "$d/mods/quarry"
cat > "$d/mods/quarry/maps.json" <<'MAPS'
{"maps": [
  {"id": "Quarry", "groundWidth": 400, "skyTop": [0.55, 0.5, 0.45], "skyHorizon": [0.95, 0.85, 0.7],
   "cameraBounds": {"x": -35, "y": 0, "width": 70, "height": 20}, "cameraStart": [0, 4], "cameraSize": 8, "minZoom": 3, "maxZoom": 20,
   "surface": "gravel", "earth": "rock_red", "skyline": "mesas", "walls": [-36, 36], "wallLook": "sandstone",
   "pieces": [{"kind": "block", "at": [-10, 2], "size": [8, 4], "look": "sandstone"},
              {"kind": "block", "at": [10, 1.5], "size": [6, 3], "look": "rock_red"},
              {"kind": "prop", "at": [-16, 0], "look": "cactus", "order": -40}]},
  {"id": "Broken", "groundWidth": 400, "skyTop": [0, 0, 0], "skyHorizon": [0, 0, 0],
   "cameraBounds": {"x": -35, "y": 0, "width": 70, "height": 20}, "cameraStart": [0, 4], "cameraSize": 8, "minZoom": 3, "maxZoom": 20,
   "surface": "lava"}]}
MAPS
cat > "$d/mods/quarry/texts.json" <<'TEXTS'
{"texts": [{"key": "map.Quarry", "ru": "Карьер", "en": "Quarry", "tr": "Taş Ocağı", "pt": "Pedreira", "de": "Steinbruch"},
           {"key": "play.title", "en": "Pick a place to play"}]}
TEXTS
# The game's own scientist with the coat, its sleeves and tails, in red.
python3 -c 'import json, sys
looks = json.load(open(sys.argv[1]))
row = next(l for l in looks["looks"] if l["id"] == "Scientist")
row["colours"]["coat"] = "#d02020"
json.dump({"looks": [row]}, open(sys.argv[2], "w"))' "$(dirname "$RP_GAME")/data/ragdoll_looks.json" "$d/mods/ragdoll_looks.json"
SDL_AUDIODRIVER=dummy "$RP_GAME" --scene 0 --data-dir "$d" --size 1280x592 >"$d.out" 2>&1 &
GP=$!
mods_tap() { xdotool mousemove --window "$WID" "$1" "$2" mousedown 1; sleep 0.05; xdotool mouseup 1; sleep "$3"; }
WID=""
for _ in $(seq 200); do WID=$(xdotool search --pid "$GP" --name "Ragdoll Playground" 2>/dev/null | head -1); [ -n "$WID" ] && break; sleep 0.1; done
sleep 1.5
check "the broken mod map is refused with a message" 'grep -q "maps.json: row 1 (map Broken): field \"surface\": no tile look of that name; row dropped" "$d/log.txt"'
mods_tap 640 286 1.5; shot 98-mods-levels    # Play: the level selection, Quarry last
red_pixels() {
  local wx wy
  read -r wx wy < <(xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
  xwd -root -silent | xwdtopnm 2>/dev/null | pamcut -left "$wx" -top "$wy" -width 1280 -height 460 | pnmdepth 255 |
    python3 -c 'import sys
d = sys.stdin.buffer.read().split(b"\n", 3)
px = d[3]
print(sum(1 for i in range(0, len(px) - 2, 3) if px[i] > 150 and px[i + 1] < 60 and px[i + 2] < 60))'
}
mods_tap 935 445 3                           # the Quarry card
check "the mod's map is played" 'grep -q "Loaded map: 10" "$d/log.txt"'
before=$(red_pixels)
drag 67 530 280 -280; sleep 2; shot 99-mods-quarry   # the scientist, dropped on the quarry
check "the scientist wears the mod's red coat" '[ "$(red_pixels)" -gt $((before + 400)) ]'
check "the mods log no error" '! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-mods.txt"

# 18. Time controls (window 1280x592, then 390x844; their own data folder): paused, a ragdoll
# dragged out of its card waits in the sky and the view still pans; three presses on Step move it
# three physics steps and no more; Play lets it fall; at half speed a fuel barrel's 1.5 s fuse
# takes about 3 s; the quarter speed and the two-by-two row of an upright window answer too.
d="$RP_OUT/data-time"
declare -F wshot >/dev/null || wshot() {
  local geo; geo=$(xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  set -- "$1" $geo
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left "$2" -top "$3" -width "$4" -height "$5" | pnmdepth 255 > "$RP_OUT/$1.pnm"
  pnmtopng < "$RP_OUT/$1.pnm" > "$RP_OUT/$1.png"
}
declare -F tap >/dev/null || tap() { xdotool mousemove --window "$WID" "$1" "$2" mousedown 1; sleep 0.05; xdotool mouseup 1; sleep "${3:-0.6}"; }
# A fingerprint of the box x y w h of a window picture (the world above the catalogue, say).
area_sum() { pnmcut -left "$2" -top "$3" -width "$4" -height "$5" < "$RP_OUT/$1.pnm" | md5sum | cut -c1-32; }
start "$d" 1280x592
tap 1053 107 0.4                   # Pause
drag 67 530 233 -280; sleep 0.3    # the scientist, let go high on the left (300, 250)
wshot 100-time-paused-spawn
sleep 1.0; wshot 101-time-paused-later
check "Pause stops the world (the game says so)" 'grep -q "Time: paused" "$d/log.txt"'
check "paused, a ragdoll spawned in the sky waits there" '[ "$(area_sum 100-time-paused-spawn 0 150 1000 300)" = "$(area_sum 101-time-paused-later 0 150 1000 300)" ]'
drag 900 130 -200 0; sleep 0.3     # a drag over the empty sky
wshot 102-time-paused-panned
check "paused, the view pans under the finger" '[ "$(area_sum 101-time-paused-later 0 150 1000 300)" != "$(area_sum 102-time-paused-panned 0 150 1000 300)" ]'
for _ in 1 2 3; do tap 1233 107 0.4; done   # Step, three times
wshot 103-time-stepped
sleep 1.0; wshot 104-time-stepped-later
check "three presses on Step are three steps" '[ "$(grep -c "Time: one step" "$d/log.txt")" -eq 3 ]'
check "after the steps the world stands again" '[ "$(area_sum 103-time-stepped 0 150 1000 300)" = "$(area_sum 104-time-stepped-later 0 150 1000 300)" ]'
tap 1053 107 1.5                   # Play
wshot 105-time-played
check "Play lets the ragdoll fall" 'grep -q "Time: running at normal speed" "$d/log.txt" && [ "$(area_sum 104-time-stepped-later 0 150 1000 300)" != "$(area_sum 105-time-played 0 150 1000 300)" ]'
tap 1113 107 0.4                   # half speed
tap 1032 560                       # the explosives' page
drag 67 530 573 -130; sleep 3.0    # the fuel barrel, let go over the middle; it lands near (640, 427)
tap 640 427 0.6                    # its panel opens
tap 66 138 0.2                     # Use
blasts=$(grep -c "Explosion wave applied." "$d/log.txt")
sleep 2.0; wshot 106-time-half-fuse
check "at half speed the fuse still burns 2 s after Use" 'grep -q "Time: running at 1/2 speed" "$d/log.txt" && [ "$(grep -c "Explosion wave applied." "$d/log.txt")" -eq "$blasts" ]'
sleep 2.2; wshot 107-time-half-blast
check "and the barrel goes off by 4 s after it" '[ "$(grep -c "Explosion wave applied." "$d/log.txt")" -gt "$blasts" ]'
tap 1173 107 0.6; wshot 108-time-quarter
check "the quarter speed button runs the world at a quarter" 'grep -q "Time: running at 1/4 speed" "$d/log.txt"'
check "the time controls log no error" '! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-time.txt"
start "$d" 390x844
tap 319 125 0.4; tap 359 170 0.4; tap 319 170 0.4   # Pause, Step, quarter speed in the two-by-two row
wshot 109-time-upright
check "upright, the two-by-two row answers (pause, step, quarter)" 'grep -q "Time: paused" "$d/log.txt" && grep -q "Time: one step" "$d/log.txt" && grep -q "Time: running at 1/4 speed" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-time-upright.txt"

# 19. A player's mod gun (window 1920x592, so the eighth card shows): a new gun in mods/hose/ gets its card
# at the end of the guns' page and spawns from it; a broken row beside it is refused in the log.
d="$RP_OUT/data-mod-gun"
rm -rf "$d"
mkdir -p "$d/mods/hose"
python3 - "$RP_GAME" "$d/mods/hose" <<'PY'
import json, os, sys
game, out = sys.argv[1], sys.argv[2]
with open(os.path.join(os.path.dirname(game), "data", "guns.json")) as f:
    rows = json.load(f)["rows"]
hose = dict(next(r for r in rows if r["item"] == "MINIGUN"), item="GardenHose", reloadTime=0.3)
del hose["number"]
json.dump({"rows": [hose, {"item": "Broken", "reloadTime": "fast"}]}, open(os.path.join(out, "guns.json"), "w"))
json.dump({"rows": [{"item": "GardenHose", "name": "Garden Hose", "kind": "Gun"}, {"item": "Broken", "kind": "Gun"}]},
          open(os.path.join(out, "catalogue.json"), "w"))
PY
SDL_AUDIODRIVER=dummy "$RP_GAME" --scene 1 --data-dir "$d" --size 1920x592 >"$d.out" 2>&1 &
GP=$!
WID=""
for _ in $(seq 200); do WID=$(xdotool search --pid "$GP" --name "Ragdoll Playground" 2>/dev/null | head -1); [ -n "$WID" ] && break; sleep 0.1; done
sleep 1.5
tap 1693 480                           # the guns' page
shot 98-mod-card
drag 1109 514 -300 -300; sleep 1       # the eighth card: the mod's gun
shot 99-mod-gun
# The spawn counts on the free record the mod's items share (number 0), not on a game item's.
check "a mod's gun spawns from its own card" 'python3 -c "import json,sys; b=[r for r in json.load(open(sys.argv[1]))[\"blocks\"] if r[\"BlockName\"] == 0]; sys.exit(0 if b and b[0][\"HowMuchWasSpawn\"] == 1 else 1)" "$d/blocks.json"'
check "a broken mod row is refused naming its file, row and field" 'grep -q "mods/hose/guns.json: row 2 (Broken): field \"reloadTime\"" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-mod-gun.txt"
# 20. Joins (window 1280x592, the Meadow): the joining tool ties a ragdoll to a point in the air by a
# rope (lifted and let go, he swings on it: 98-rope-hanging); a knife dragged out of its card through
# the rope cuts it (98b-rope-cut); a stone slab laid on a glass cube and hinged to it at its middle
# is a seesaw that a ragdoll dropped on one end tips (99-seesaw); with the tool on, a press on the
# hinge's pin selects it and its panel's button removes it (99b-hinge-panel).
d="$RP_OUT/data-joins"
start "$d" 1280x592
drag 67 530 573 -330; sleep 2.5        # the scientist, let go over the meadow's middle: he lies there
tap 1200 331                           # the joining tool on (the rope is chosen)
wshot 98a-tool-on
drag 712 440 0 -200; sleep 0.5         # from him straight up into the open air: a rope to a point in the sky
tap 1200 331                           # the tool off
drag 712 440 -40 -120; sleep 2         # lifted and let go: he swings on the rope
wshot 98-rope-hanging
check "a drag from a ragdoll into the air ties a rope" 'grep -q "Join made: rope from \"Scientist\".* to the world" "$d/log.txt"'
tap 1160 501                           # the blades' page
xdotool mousemove --window "$WID" 67 530 mousedown 1   # a knife out of its card, held, swept across under the hook
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((67 + 43 * i)) $((530 - 27 * i)) sleep 0.03; done
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((497 + 45 * i)) 260 sleep 0.03; done
xdotool mouseup 1; sleep 1.5
wshot 98b-rope-cut
check "a knife swept through the rope cuts it" 'grep -q "Join cut by a blade: rope" "$d/log.txt"'
tap 1240 501; tap 1240 560             # both clean-ups: the meadow empty again for the seesaw
tap 1160 560                           # the blocks' page
drag 187 530 453 -150; sleep 1.5       # a glass cube on the ground
drag 307 530 333 -230; sleep 2         # the stone slab laid on it
tap 1200 331; tap 1074 331             # the tool on, the hinge chosen
drag 640 356 0 50; sleep 0.3           # from the slab's middle down onto the cube: a hinge there
tap 1200 331                           # the tool off
tap 1031 501                           # the ragdolls' page
drag 67 530 645 -330; sleep 2.5        # the scientist dropped on the slab's right end
wshot 99-seesaw
check "a drag from the slab onto the cube hinges them" 'grep -q "Join made: hinge from \"StBlockBig\" to \"GlassBlockBig\"" "$d/log.txt"'
tap 1200 331                           # the tool on: a press on the hinge's pin selects it
tap 640 356
wshot 99b-hinge-panel
tap 1020 362                           # its panel's remove button
check "the hinge's panel removes it" 'grep -q "Join removed: hinge" "$d/log.txt"'
check "joining logs no error" '! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-joins.txt"
# 21. Undo, redo and the sandbox kept (window 1280x592, the Meadow; its own data folder): two
# ragdolls out of the catalogue, the ragdolls' clean-up, then Undo (both back), Redo (gone again)
# and Undo once more; quit and start again: both are there; one more spawned and the game killed:
# the next start still has the two the quit saved.
d="$RP_OUT/data-sandbox"
start "$d" 1280x592
drag 67 530 333 -150; sleep 1          # the scientist
drag 187 530 513 -150; sleep 1.5       # the builder
shot 98-sandbox-two
tap 1240 501 0.8                       # the ragdolls' clean-up bin
check "the clean-up takes both ragdolls" 'grep -q "Clean-up: 2 ragdolls removed" "$d/log.txt"'
shot 99-sandbox-cleared
tap 1106 191 1.0                       # Undo
check "Undo brings the whole clean-up back" 'grep -q "Undo: clean-up of 2 items" "$d/log.txt"'
shot 100-sandbox-undone
tap 1214 191 1.0                       # Redo
check "Redo clears them again" 'grep -q "Redo: clean-up of 2 items" "$d/log.txt"'
shot 101-sandbox-redone
tap 1106 191 1.5                       # Undo again: both back
shot 102-sandbox-back
stop
check "quitting saves the map's sandbox" 'grep -q "Sandbox of map 0 handed to the save writer: 2 items" "$d/log.txt"'
cp "$d/log.txt" "$RP_OUT/log-sandbox-1.txt"
SDL_AUDIODRIVER=dummy "$RP_GAME" --scene 1 --data-dir "$d" --size 1280x592 >"$d.out" 2>&1 &
GP=$!
for _ in $(seq 200); do WID=$(xdotool search --pid "$GP" --name "Ragdoll Playground" 2>/dev/null | head -1); [ -n "$WID" ] && break; sleep 0.1; done
sleep 2
check "the next start brings both ragdolls back" 'grep -q "The sandbox of map 0 is back: 2 items" "$d/log.txt"'
shot 103-sandbox-restored
drag 67 530 633 -150; sleep 1         # one more, then the game is killed before its next save
kill -9 "$GP"; wait "$GP" 2>/dev/null
check "the killed game left a sandbox file that reads" 'python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if len(d[\"items\"]) == 2 else 1)" "$d/sandbox-map0.json"'
SDL_AUDIODRIVER=dummy "$RP_GAME" --scene 1 --data-dir "$d" --size 1280x592 >"$d.out" 2>&1 &
GP=$!
for _ in $(seq 200); do WID=$(xdotool search --pid "$GP" --name "Ragdoll Playground" 2>/dev/null | head -1); [ -n "$WID" ] && break; sleep 0.1; done
sleep 2
check "after the kill the map starts with the saved two, and no file is kept aside" '[ "$(grep -c "The sandbox of map 0 is back: 2 items" "$d/log.txt")" -ge 2 ] && ! ls "$d" | grep -q broken'
shot 104-sandbox-after-kill
stop
cp "$d/log.txt" "$RP_OUT/log-sandbox.txt"
# 22. Heavy moments (window 1280x592): eight ragdolls dropped in a heap sleep once settled (the heap's
# frames a second apart are the same, see 98-heap-asleep); a rifle let down level left of it fires
# into it (hits hurt and bleed, see 99-heap-under-fire), and a frag grenade laid beside it and set off
# from its panel throws it apart (see 100-heap-blast, 101-after-blast). Nothing logs an error.
d="$RP_OUT/data-heavy"
start "$d" 1280x592
crop() {  # PNG, left, top, width, height in the window -> the pixels there
  local wx wy
  read -r wx wy < <(xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
  pngtopnm "$RP_OUT/$1.png" | pnmcut $(($2 + wx)) $(($3 + wy)) "$4" "$5"
}
hurt() { grep -c "Получено урона" "$d/log.txt" 2>/dev/null || true; }
for _ in 1 2 3 4 5 6 7 8; do drag 67 530 573 -300; sleep 0.4; done   # the scientist, dropped on one spot
sleep 9                                # the heap settles and falls asleep
shot 98-heap-asleep; sleep 1; shot 98-heap-asleep-later
check "a settled heap sleeps: its frames a second apart are the same" 'cmp -s <(crop 98-heap-asleep 540 360 200 110) <(crop 98-heap-asleep-later 540 360 200 110)'
tap 1096 501                           # the guns' page
drag 666 530 -446 -101; sleep 1.5      # the rifle, let go level just over the ground left of the heap
tap 220 429 0.8                        # pressed: its panel opens
before=$(hurt)
tap 113 115 2.0; shot 99-heap-under-fire   # continuous fire into the heap
tap 113 115 0.5                        # and off
check "the rifle's hits on the heap hurt it" '[ "$(hurt)" -gt "$before" ]'
tap 1032 560                           # the explosives' page
drag 306 530 164 -100; sleep 1.5       # a frag grenade, let go just over the ground left of the heap (clear of its heads)
tap 470 440 0.8                        # its panel
tap 66 138 1.6; shot 100-heap-blast    # Use: it goes off a moment and a half later
sleep 2.5; shot 101-after-blast
check "the grenade beside the heap goes off" 'grep -q "Explosion wave applied." "$d/log.txt"'
check "the heavy moments log no error" '! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-heavy.txt"
# 23. Still parts from kept pictures (window 1280x592, SDL's software renderer, as a machine with no
# graphics chip draws, its OpenGL on the CPU or none; it keeps the turned picture of a part at rest): six ragdolls dropped in a heap
# settle, and two frames half a second apart show the resting heap whole in both (as many pixels
# apart from the empty meadow in the heap's box, within a tenth: no part lost or doubled); a ragdoll dragged off the
# heap is drawn where it is taken (the heap's box changes), the wheel zooms the view, and the
# catalogue's gun page replaces the ragdoll cards, and zoomed in close the parts are drawn larger (see 98-draw-*).
apart() {  # pnm a, pnm b, left, top, width, height: pixels of the box that differ
  python3 -c '
import sys
def load(n):
    d = open(n, "rb").read()
    f = d.split(maxsplit=4)
    w, h = int(f[1]), int(f[2])
    return w, d[len(d) - w * h * 3:]
(w, a), (_, b) = load(sys.argv[1]), load(sys.argv[2])
x0, y0, bw, bh = map(int, sys.argv[3:7])
print(sum(1 for y in range(y0, y0 + bh) for x in range(x0, x0 + bw) if a[(y * w + x) * 3:(y * w + x) * 3 + 3] != b[(y * w + x) * 3:(y * w + x) * 3 + 3]))' "$RP_OUT/$1.pnm" "$RP_OUT/$2.pnm" "$3" "$4" "$5" "$6"; }
d="$RP_OUT/data-draw"
SDL_RENDER_DRIVER=software start "$d" 1280x592
wshot 98-draw-empty
for _ in 1 2 3 4 5 6; do drag 67 530 573 -300; sleep 0.6; done   # the scientist, dropped on one spot
sleep 5                                # the heap settles
wshot 98-draw-rest-a; sleep 0.5; wshot 98-draw-rest-b
heap_a=$(apart 98-draw-empty 98-draw-rest-a 420 300 440 165); heap_b=$(apart 98-draw-empty 98-draw-rest-b 420 300 440 165)
check "a heap at rest is drawn whole frame after frame ($heap_a, $heap_b pixels)" '[ "$heap_a" -gt 3000 ] && [ $((heap_a - heap_b)) -lt $((heap_a / 10)) ] && [ $((heap_b - heap_a)) -lt $((heap_a / 10)) ]'
xdotool mousemove --window "$WID" 640 420 mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((640 - 30 * i)) $((420 - 20 * i)) sleep 0.03; done
sleep 0.8; wshot 98-draw-dragged
check "a ragdoll dragged off the heap is drawn where it is taken" '[ "$(apart 98-draw-rest-b 98-draw-dragged 300 150 500 320)" -gt 1500 ]'
xdotool mouseup 1; sleep 2; wshot 98-draw-let-go
wheel 640 380 4 3; sleep 0.5; wshot 98-draw-zoomed
check "the wheel zooms the view" '[ "$(apart 98-draw-let-go 98-draw-zoomed 100 120 1080 330)" -gt 20000 ]'
tap 1096 501; wshot 98-draw-gun-page
check "the catalogue shows the gun page" '[ "$(apart 98-draw-zoomed 98-draw-gun-page 0 470 720 120)" -gt 3000 ]'
wheel 690 440 5 8; sleep 1; wshot 98-draw-close   # close up: the parts larger than their pictures, turned by SDL
check "the wheel zooms in on the heap" '[ "$(apart 98-draw-gun-page 98-draw-close 100 120 1080 330)" -gt 20000 ]'
check "the software window keeps turned pictures without a warning" '! grep -q "no picture to keep turned parts" "$d/log.txt" && ! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-draw.txt"
# 24. Pictures painted on first need (window 1280x592, its own data folders): the menu loads without
# the wheel's and the posters' pictures and paints them as their panel opens (a second thread may
# paint them ahead); the wheel then shows its coloured sectors, the voting panel its posters. In the
# game scene the gun panel opens with its buttons, the first shot shows its flash and the first
# blast its fireball (see 98-*). No picture is left clear or painted at a wrong size.
# Strongly coloured pixels (one channel far from another) in a box of a window picture.
vivid() { python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
fields = data.split(maxsplit=4)
w, h = int(fields[1]), int(fields[2])
base = len(data) - w * h * 3
x0, y0, bw, bh = (int(v) for v in sys.argv[2:6])
n = 0
for y in range(y0, min(h, y0 + bh)):
    for x in range(x0, min(w, x0 + bw)):
        o = base + (y * w + x) * 3
        r, g, b = data[o], data[o + 1], data[o + 2]
        n += max(r, g, b) - min(r, g, b) > 90
print(n)' "$RP_OUT/$1.pnm" "$2" "$3" "$4" "$5"; }
# Near-white pixels (the panels' icons and captions, not the sky) in a box of a window picture.
pale() { python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
fields = data.split(maxsplit=4)
w, h = int(fields[1]), int(fields[2])
base = len(data) - w * h * 3
x0, y0, bw, bh = (int(v) for v in sys.argv[2:6])
n = 0
for y in range(y0, min(h, y0 + bh)):
    for x in range(x0, min(w, x0 + bw)):
        o = base + (y * w + x) * 3
        r, g, b = data[o], data[o + 1], data[o + 2]
        n += min(r, g, b) > 190 and max(r, g, b) - min(r, g, b) < 40
print(n)' "$RP_OUT/$1.pnm" "$2" "$3" "$4" "$5"; }
# Dark pixels (a gun's metal and wood on a pale card) in a box of a window picture.
dark() { python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
fields = data.split(maxsplit=4)
w, h = int(fields[1]), int(fields[2])
base = len(data) - w * h * 3
x0, y0, bw, bh = (int(v) for v in sys.argv[2:6])
n = 0
for y in range(y0, min(h, y0 + bh)):
    for x in range(x0, min(w, x0 + bw)):
        o = base + (y * w + x) * 3
        n += max(data[o], data[o + 1], data[o + 2]) < 110
print(n)' "$RP_OUT/$1.pnm" "$2" "$3" "$4" "$5"; }
d="$RP_OUT/data-first-need"
start "$d" 1280x592 0
tap() { xdotool mousemove --window "$WID" "$1" "$2" mousedown 1; sleep 0.05; xdotool mouseup 1; sleep "${3:-0.6}"; }
wshot 98-menu
tap 640 379 1.2; wshot 98-shop         # Shop: the wheel's pictures are painted as it opens
check "the shop shows the painted wheel" '[ "$(vivid 98-shop 250 220 320 320)" -gt "$(( $(vivid 98-menu 250 220 320 320) + 20000 ))" ]'
tap 130 143 1.6
tap 105 545 1.2; wshot 98-vote         # the voting panel: its posters
check "the voting panel shows its posters" '[ "$(vivid 98-vote 290 265 700 150)" -gt 10000 ]'
tap 130 143 1.6
check "the menu's pictures are all painted at their size" '! grep -q "stays clear" "$d/log.txt"'
check "in a window the menu paints its hidden pictures ahead" 'grep -q "Painted ahead: " "$d/log.txt"'
stop
d="$RP_OUT/data-first-need-game"
start "$d" 1280x592
drag 67 530 93 -389; sleep 2           # a ragdoll on the left
tap 1096 501; wshot 98-guns-page       # the guns' page: its cards show their guns
check "a catalogue page opened for the first time shows its cards' pictures" '[ "$(dark 98-guns-page 14 480 830 100)" -gt 2500 ]'
xdotool mousemove --window "$WID" 666 530 mousedown 1   # the rifle, dropped on its hand
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$WID" $((666 - 31 * i)) $((530 - 26 * i)) sleep 0.03; done
sleep 0.4; xdotool mouseup 1; sleep 2.3
drag 386 435 -16 -24; sleep 0.5        # let go on its hand: the gun panel opens
wshot 98-gun-panel
check "the gun panel opens with its painted buttons" '[ "$(pale 98-gun-panel 20 85 310 150)" -gt 800 ]'
tap 233 191 0.3                        # frozen
tap 53 115 0.05; wshot 98-first-shot   # the first shot: its flash
tap 1032 560                           # the explosives' page
drag 306 530 196 -422; sleep 2         # a frag grenade thrown
tap 517 442 0.8
tap 66 138 1.45; wshot 98-first-blast  # Use: the first blast, its fireball
sleep 1.5
check "the first blast goes off" 'grep -q "Explosion wave applied." "$d/log.txt"'
check "in a window the game scene paints its effects and sounds ahead" 'grep -q "Painted ahead: " "$d/log.txt"'
check "the game scene's pictures are all painted at their size, with no error" '! grep -q "stays clear" "$d/log.txt" && ! grep -q "^\[error\]" "$d/log.txt"'
stop
cp "$d/log.txt" "$RP_OUT/log-first-need.txt"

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
