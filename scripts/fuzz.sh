#!/usr/bin/env bash
# Builds the fuzz targets (libFuzzer, clang) and runs them for a given time, all in parallel.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      targets: blocks prefs replay content scene (default: all five)
#
# Each target runs one job for SECONDS (default 600) with AddressSanitizer and UBSan, from the
# seeds in fuzz/seeds/TARGET and a corpus kept in build-fuzz/corpus/TARGET between runs. Inputs
# that crash are left as build-fuzz/crash-TARGET-*; the last lines say what each run found.
# Not part of the test suite. Installs clang-14 and its runtime from Debian when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(blocks prefs replay content scene)

CXX=clang++-14
need=()
command -v "$CXX" >/dev/null 2>&1 || need+=(clang-14)
ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "fuzz: installing ${need[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

out=build-fuzz
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.
       -DGLM_FORCE_SILENT_WARNINGS -DGLM_ENABLE_EXPERIMENTAL)
core=(engine/core/Log.cpp engine/core/Files.cpp engine/core/SaveWriter.cpp engine/core/LenientJson.cpp)
declare -A sources=(
  [blocks]="fuzz/fuzz_blocks.cpp game/catalogue/Block.cpp game/catalogue/BlocksNames.cpp"
  [prefs]="fuzz/fuzz_prefs.cpp engine/core/Preferences.cpp"
  [replay]="fuzz/fuzz_replay.cpp engine/input/InputScript.cpp"
  [content]="fuzz/fuzz_content.cpp content/art/LookRows.cpp content/art/Raster.cpp content/data/RowFields.cpp content/data/DataFiles.cpp
             content/maps/MapRows.cpp content/locale/TextFile.cpp content/effects/EffectRows.cpp engine/core/GameData.cpp"
  [scene]="fuzz/fuzz_scene.cpp game/sandbox/SceneFile.cpp game/catalogue/BlocksNames.cpp"
)
for t in "${targets[@]}"; do
  [ -n "${sources[$t]:-}" ] || { echo "fuzz: unknown target $t (blocks, prefs, replay, content, scene)" >&2; exit 2; }
  echo "fuzz: building $t"
  # shellcheck disable=SC2086
  $CXX "${flags[@]}" ${sources[$t]} "${core[@]}" -lpthread -o "$out/fuzz_$t"
done

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  (cd "$out" && ./"fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
     -print_final_stats=1 -artifact_prefix="crash-$t-" "corpus/$t" "../fuzz/seeds/$t" >"fuzz_$t.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result="no crash"; else result="FOUND A CRASH (see $out/fuzz_$t.log)"; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/fuzz_$t.log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "$out/fuzz_$t.log" | tail -1 || true)
  echo "fuzz $t: ${seconds}s, $runs inputs, ${cov:-cov: ?}, corpus $(ls "$out/corpus/$t" | wc -l) files: $result"
done
exit $status
