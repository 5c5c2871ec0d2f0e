#!/usr/bin/env bash
# The set-up check must fail, naming the package, for a set-up that lacks one the build needs (here libstb-dev,
# which a fresh machine once missed).
#   check-deps-catches-a-missing-package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build_dir="$2"
without="$build_dir/setup-without-stb.sh"
sed '/^packages=(/,/^)/s/ libstb-dev\b//' "$source_dir/scripts/setup.sh" > "$without"
if grep -q libstb-dev "$without"; then
  echo "libstb-dev is still in $without" >&2
  exit 1
fi
if output=$(bash "$source_dir/scripts/check-deps.sh" --setup "$without" "$build_dir" 2>&1); then
  echo "check-deps passed a set-up without libstb-dev: $output" >&2
  exit 1
fi
echo "$output"
grep -q "does not install libstb-dev (the build includes /usr/include/stb/" <<< "$output"
