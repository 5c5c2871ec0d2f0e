#!/usr/bin/env bash
# Sets up, builds (release) and starts the game. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tarvo
exec ./build/release/tarvo "$@"
