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
echo "== libFuzzer runs of the readers of outside data (clang)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
./build/fuzz/tests/fuzz/save_file_fuzzer -runs=100000 -seed=1 -max_len=4096 2>&1 | tail -n 3
# A fixed number of inputs each (about a minute in all), seeded from the repository's corpus; what they find new
# goes to a scratch folder, not the corpus.
fuzz_new=$(mktemp -d)
trap 'rm -rf "$fuzz_new"' EXIT
for run in level_file_fuzzer:15000 content_fuzzer:10000 prefs_fuzzer:30000 remote_config_fuzzer:60000; do
  name=${run%%:*}
  mkdir -p "$fuzz_new/$name"
  ./build/fuzz/tests/fuzz/"$name" -runs="${run##*:}" -seed=1 "$fuzz_new/$name" tests/fuzz/corpus/"$name" 2>&1 | tail -n 1
done
echo "== the set-up installs every system header the builds include"
bash scripts/check-deps.sh build/asan build/fuzz build/release
echo "== tests of the release build"
ctest --preset release
