#!/usr/bin/env bash
# The game's work in one number that the machine's noise does not move: the recorded drag of a
# ragdoll out of the catalogue, played headless for 300 frames under valgrind's callgrind, counted
# in instructions. Prints
#   instructions=N
# and, with --top, the functions that take most of them. Run it by hand before and after a change;
# the same build gives the same figure run after run.
#
# Usage: scripts/work_figure.sh [--top] [--frames N] [--keep FILE] [--game PATH]
#   --keep FILE  keeps callgrind's output (for callgrind_annotate or kcachegrind)
#   --game PATH  measures another build of the game (an older one, to compare)
set -euo pipefail
cd "$(dirname "$0")/.."

frames=300
top=0
keep=""
game=build/ragdoll_playground
while [ $# -gt 0 ]; do
  case "$1" in
    --top) top=1 ;;
    --frames) frames="$2"; shift ;;
    --keep) keep="$2"; shift ;;
    --game) game="$2"; shift ;;
    *) echo "usage: scripts/work_figure.sh [--top] [--frames N] [--keep FILE] [--game PATH]" >&2; exit 2 ;;
  esac
  shift
done

if ! command -v valgrind >/dev/null 2>&1; then
  echo "work_figure: valgrind is missing (apt-get install valgrind)" >&2
  exit 1
fi
if [ ! -x "$game" ]; then
  echo "work_figure: $game is missing; build first (scripts/build.sh)" >&2
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
out="$tmp/callgrind.out"
# A fresh data folder every run: the game starts as on a first launch, so every run does the same work.
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  valgrind --tool=callgrind --callgrind-out-file="$out" -q \
  "$game" --headless --replay tests/game/data/drag_ragdoll_out.replay --frames "$frames" \
  --data-dir "$tmp/data" >"$tmp/game.log" 2>&1 || {
  echo "work_figure: the run failed; its output:" >&2
  cat "$tmp/game.log" >&2
  exit 1
}

total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p; s/^summary: *\([0-9]*\).*/\1/p' "$out" | head -n 1)
if [ -z "$total" ]; then
  echo "work_figure: callgrind wrote no total" >&2
  exit 1
fi
# Kept before the listing: `head` below ends its pipe early, and with pipefail that ends the script.
if [ -n "$keep" ]; then cp "$out" "$keep"; fi
echo "instructions=$total"
if [ "$top" = 1 ] && command -v callgrind_annotate >/dev/null 2>&1; then
  # The whole listing goes to a file first, so nothing upstream is cut off by `head` closing early.
  callgrind_annotate --inclusive=no "$out" >"$tmp/annotate.txt" 2>/dev/null || true
  sed -n '/^Ir/,$p' "$tmp/annotate.txt" | head -n 25 || true
fi
