#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300
# The browser build, played as a phone in headless Chromium (scripts/web.sh --test). Its libraries
# are built once into .web-cache/ (about 9 minutes from nothing on 2 cores, the phone test included;
# about a minute once cached). RP_SKIP_WEB=1 leaves it out.
if [ "${RP_SKIP_WEB:-0}" != 1 ]; then
  RP_WEB_JOBS="${RP_WEB_JOBS:-$jobs}" scripts/web.sh --test build-web-test
fi
