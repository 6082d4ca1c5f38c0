#!/usr/bin/env bash
# Checks, by hand and in one go, how the game behaves as a program: two copies on one data
# folder, a headless run with no end given, what a first start prints on the terminal, and how
# long quitting takes (terminate signal and window close, headless and in a window).
#
#   scripts/check-run.sh [GAME] [ROUNDS]
#
# GAME defaults to build/ragdoll_playground (build it first); ROUNDS (default 5) is how many
# times each quit is timed. Windowed checks need xvfb-run and xdotool (Debian packages xvfb,
# xdotool); without them they are skipped. Quits in a window are timed with no sound device, with
# SDL's dummy driver and with ALSA playing into a null device (a stand-in for a sound card). Figures are wall-clock times on this machine: compare
# two builds in one run of this script, not across days.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-$here/../build/ragdoll_playground}")"
rounds="${2:-5}"
[ -x "$game" ] || { echo "check-run: no game at $game (build it first)"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
have_x=0
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && have_x=1

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
wait_for() {  # FILE TEXT: waits up to 30 s for TEXT in FILE
  for _ in $(seq 3000); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.01; done
  return 1
}
folder_state() { (cd "$1" && for f in $(ls -A | sort); do echo "$f $(md5sum <"$f" | cut -c1-32) $(stat -c %Y.%y "$f")"; done); }
stats() {  # numbers on stdin: min / median / max
  sort -n | awk '{a[NR]=$1} END {if (NR) printf "min %d, median %d, max %d ms (%d runs)\n", a[1], a[int((NR+1)/2)], a[NR], NR}'
}

echo "== game: $game"

echo "== two copies on one data folder"
"$game" --headless --frames 100000000 --data-dir two >first.out 2>&1 &
first=$!
if wait_for two/log.txt "Seed"; then
  kill -STOP $first  # held still, lock and all: any change now is the second copy's
  before="$(folder_state two)"
  "$game" --headless --frames 5 --data-dir two >second.out 2>&1
  rc=$?
  after="$(folder_state two)"
  kill -CONT $first
  echo "second copy: exit status $rc, said: $(cat second.out)"
  [ "$before" = "$after" ] && echo "data folder: unchanged by the second copy" || { echo "data folder CHANGED by the second copy:"; diff <(echo "$before") <(echo "$after"); }
else
  echo "the first copy did not start: $(cat first.out)"
fi
kill -TERM $first 2>/dev/null; wait $first 2>/dev/null
echo "first copy after a terminate signal: exit status $?"

echo "== --headless with neither --frames nor --replay"
"$game" --headless --data-dir nothing >none.out 2>&1
echo "exit status $?, said: $(cat none.out)"

echo "== first start: the terminal (headless)"
"$game" --headless --frames 30 --data-dir fresh >fresh.out 2>&1
echo "$(wc -l <fresh.out) lines on the terminal, $(wc -l <fresh/log.txt) in the log file:"
sed 's/^/  | /' fresh.out
if [ $have_x -eq 1 ]; then
  echo "== first start: the terminal (window, default sound driver)"
  xvfb-run -a -s "-screen 0 1600x900x24" bash -c '"$0" --data-dir freshwin --frames 30 >freshwin.out 2>&1' "$game"
  echo "$(wc -l <freshwin.out) lines on the terminal, $(wc -l <freshwin/log.txt) in the log file:"
  sed 's/^/  | /' freshwin.out
fi

echo "== quit: terminate signal, headless (after a dragged ragdoll)"
replay="$here/../tests/game/data/drag_ragdoll_out.replay"
for i in $(seq "$rounds"); do
  rm -rf q
  "$game" --headless --replay "$replay" --frames 100000000 --data-dir q >/dev/null 2>&1 &
  pid=$!
  wait_for q/log.txt "Replay: last recorded event" || { echo "did not start"; break; }
  t0=$(now_ms); kill -TERM $pid; wait $pid; t1=$(now_ms)
  echo $((t1 - t0))
done | stats
[ -f q/prefs.json ] && echo "prefs.json after the last of them: $(tr -d '\n ' <q/prefs.json)"

if [ $have_x -eq 1 ]; then
  # One X server for all windowed rounds; each round waits for its window, then quits it.
  cat >windowed.sh <<'EOF'
game="$1"; how="$2"; rounds="$3"; tools="$4"
for i in $(seq "$rounds"); do
  rm -rf w
  "$game" --data-dir w >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 3000); do win=$(xdotool search --name "Ragdoll Playground" 2>/dev/null | head -1); [ -n "$win" ] && break; sleep 0.01; done
  [ -n "$win" ] || { echo "no window appeared" >&2; kill -KILL $pid; wait $pid; continue; }
  sleep 1  # a second of frames, sound started
  if [ "$how" = close ]; then "$tools/close_window.py" "$win"; t0=$(( $(date +%s%N) / 1000000 )); else t0=$(( $(date +%s%N) / 1000000 )); kill -TERM $pid; fi
  wait $pid; t1=$(( $(date +%s%N) / 1000000 ))
  echo $((t1 - t0))
done
EOF
  # "alsa-null": ALSA with a device that plays into nothing, standing in for a sound card.
  printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\nctl.!default { type null }\n' >asound-null.conf
  for driver in default dummy alsa-null; do
    for how in signal close; do
      echo "== quit: $how, window, sound driver $driver"
      unset SDL_AUDIODRIVER ALSA_CONFIG_PATH
      case $driver in
        dummy) export SDL_AUDIODRIVER=dummy ;;
        alsa-null) export SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/asound-null.conf" ;;
      esac
      xvfb-run -a -s "-screen 0 1600x900x24" bash windowed.sh "$game" $how "$rounds" "$here/tools" | stats
      grep "Quit after" w/log.txt | sed 's/^/  last run: /'
    done
  done
else
  echo "(windowed checks skipped: install xvfb and xdotool)"
fi
