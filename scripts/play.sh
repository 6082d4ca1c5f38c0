#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --target ragdoll_playground
exec build/ragdoll_playground "$@"
