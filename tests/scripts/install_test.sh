#!/usr/bin/env bash
# The installed game runs from any folder: `cmake --install` puts the executable in bin/ and the data
# files in share/ragdoll-playground/data under a temporary prefix, and a headless run started from
# an unrelated folder finds its items and the ads config there (no data file is missing or read as
# damaged). The same run with the data folder taken away says which file it misses and still ends
# cleanly.
set -euo pipefail
cmake_cmd="$1"
build="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$cmake_cmd" --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log"
game="$tmp/prefix/bin/ragdoll_playground"
data="$tmp/prefix/share/ragdoll-playground/data"
fail=0
[ -x "$game" ] || { echo "FAIL: no executable at $game"; fail=1; }
for f in catalogue.json guns.json blades.json explosives.json building_blocks.json cars.json ragdolls.json ads.json; do
  [ -f "$data/$f" ] || { echo "FAIL: $f was not installed to $data"; fail=1; }
done
[ "$fail" = 0 ] || exit 1

mkdir -p "$tmp/elsewhere" "$tmp/player"
run() {
  (cd "$tmp/elsewhere" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$game" --headless --frames 5 --scene 1 --data-dir "$tmp/player" --screenshot shot.png) 2>"$tmp/stderr.txt"
}
if ! run; then
  echo "FAIL: the installed game did not run from another folder:"; cat "$tmp/stderr.txt"; exit 1
fi
if grep -E "Data file|row dropped|no \"rows\"|not found; the built-in" "$tmp/stderr.txt"; then
  echo "FAIL: the installed game did not find its data files cleanly"; exit 1
fi
[ -f "$tmp/elsewhere/shot.png" ] || { echo "FAIL: no screenshot in the folder the game was started from"; exit 1; }

# Without its data folder: a clear message naming the file, no crash.
mv "$data" "$tmp/data.away"
rm -rf "$tmp/player" && mkdir -p "$tmp/player"
if ! run; then
  echo "FAIL: without its data files the game did not end cleanly:"; cat "$tmp/stderr.txt"; exit 1
fi
grep -q "Data file missing: .*catalogue.json" "$tmp/stderr.txt" || { echo "FAIL: the missing catalogue file was not named"; cat "$tmp/stderr.txt"; exit 1; }
echo "ok"
