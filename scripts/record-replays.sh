#!/usr/bin/env bash
# Records the races that tests/replays plays back: the autopilot racing headless from a fresh save, or the
# touches of a script there (tests/replays/NAME.tarvo).
# Run after a change that alters race results on purpose, and say why in the commit.
set -euo pipefail
cd "$(dirname "$0")/.."
tarvo=build/release/tarvo
out=tests/replays
# record NAME RACES-BEFORE [OPTIONS]: the autopilot first wins RACES-BEFORE races of the list on a fresh save,
# then the next race is recorded from that save.
record() {
  local name=$1 before=$2
  shift 2
  local data
  data=$(mktemp -d)
  if [ "$before" -gt 0 ]; then "$tarvo" --headless --autoplay "$before" --seed 7 --data-dir "$data" >/dev/null; fi
  "$tarvo" --headless --autoplay 1 --seed 7 --data-dir "$data" --record "$out/$name.replay.json" "$@" | grep -E '^race'
  rm -rf "$data"
}
# record_script NAME [OPTIONS]: tests/replays/NAME.tarvo played headless on a fresh save, recorded.
record_script() {
  local name=$1
  shift
  local data
  data=$(mktemp -d)
  "$tarvo" --headless --seed 7 --data-dir "$data" --script "$out/$name.tarvo" --record "$out/$name.replay.json" "$@" |
    grep -E 'passed|^Recorded'
  rm -rf "$data"
}
record classic-win 0 --level Level_S05
record long-course 0 --level Level_L03
# Past the end of the short list a random course with obstacles comes next.
record random-course 20 --remote RandomLevels=1
record tournament 0 --level Level_T05
record_script checkpoint-retry --level Level_S03
