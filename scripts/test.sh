#!/usr/bin/env bash
# Sets up, builds and runs every test: first the sanitizer build (address and undefined behaviour), then release.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
for preset in asan release; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
echo "== tests of the sanitizer build"
ctest --preset asan
echo "== libFuzzer run of the save reader (clang)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
./build/fuzz/tests/fuzz/save_file_fuzzer -runs=100000 -seed=1 -max_len=4096 2>&1 | tail -n 3
echo "== the set-up installs every system header the builds include"
bash scripts/check-deps.sh build/asan build/fuzz build/release
echo "== tests of the release build"
ctest --preset release
