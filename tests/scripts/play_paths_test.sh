#!/usr/bin/env bash
# scripts/play.sh leaves relative paths to the folder it was called from: it runs the game there.
# The build and the game are stood in for, so this checks the script alone, in a copy of it.
set -euo pipefail
repo_src="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/repo/scripts" "$tmp/repo/build" "$tmp/caller/sub"
cp "$repo_src/scripts/play.sh" "$tmp/repo/scripts/play.sh"
printf '#!/usr/bin/env bash\nexit 0\n' >"$tmp/repo/scripts/build.sh"
# The stand-in game writes the file named after --screenshot, relative to where it runs.
cat >"$tmp/repo/build/ragdoll_playground" <<'GAME'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do
  if [ "$1" = "--screenshot" ]; then echo shot >"$2"; fi
  shift
done
pwd >"$STANDIN_CWD"
GAME
chmod +x "$tmp/repo/scripts/"*.sh "$tmp/repo/build/ragdoll_playground"

fail=0
for call in "../../repo/scripts/play.sh" "$tmp/repo/scripts/play.sh"; do
  rm -f "$tmp/caller/sub/shot.png" "$tmp/repo/shot.png"
  (cd "$tmp/caller/sub" && STANDIN_CWD="$tmp/cwd.txt" "$call" --headless --frames 3 --screenshot shot.png)
  if [ ! -f "$tmp/caller/sub/shot.png" ]; then
    echo "FAIL ($call): shot.png was not written in the caller's folder"; fail=1
  fi
  if [ -e "$tmp/repo/shot.png" ]; then
    echo "FAIL ($call): shot.png was written into the repository"; fail=1
  fi
  if [ "$(cat "$tmp/cwd.txt")" != "$tmp/caller/sub" ]; then
    echo "FAIL ($call): the game ran in $(cat "$tmp/cwd.txt")"; fail=1
  fi
done
[ $fail -eq 0 ] && echo "play.sh keeps the caller's folder"
exit $fail
