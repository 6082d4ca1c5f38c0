#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (try --help).
# The game runs in the folder this was called from, so relative paths (--screenshot shot.png,
# --replay, --record, --data-dir) are the caller's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" --target ragdoll_playground >&2
exec "$root/build/ragdoll_playground" "$@"
