#!/usr/bin/env bash
# Checks that scripts/setup.sh installs every system header the build really included: the headers come from the
# build's own dependency records (ninja -t deps), each is mapped to its Debian package (dpkg -S), and the check
# fails, naming the package, when setup.sh installs it neither directly nor as a dependency of a package it lists.
#   bash scripts/check-deps.sh [--setup FILE] BUILD_DIR...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
setup="$root/scripts/setup.sh"
if [ "${1:-}" = "--setup" ]; then
  setup="$2"
  shift 2
fi
[ $# -gt 0 ] || set -- "$root/build/release"

# The packages setup.sh lists: the words of its packages=( ... ) array.
listed=$(sed -n '/^packages=(/,/^)/p' "$setup" | sed -e 's/^packages=(//' -e 's/)$//' -e 's/#.*//' | tr -s ' \t' '\n' |
  grep -v '^$' || true)
[ -n "$listed" ] || { echo "check-deps: no packages=( ... ) list in $setup" >&2; exit 2; }

# Everything they bring: the recursive dependency closure, alternatives and virtual packages' providers included.
# shellcheck disable=SC2086
allowed=$( (echo "$listed"; apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $listed 2>/dev/null | sed -n 's/^ *|\{0,1\}[A-Za-z]*: //p; /^[^ ]/p') |
  sed -e 's/[<>]//g' -e 's/:.*//' | sort -u)

headers=$(for dir in "$@"; do
  [ -f "$dir/build.ninja" ] || { echo "check-deps: $dir is not a ninja build folder" >&2; exit 2; }
  ninja -C "$dir" -t deps
done | sed -n 's/^ \{4\}\(\/.*\)/\1/p' | grep -v "^$root/" | sort -u)
[ -n "$headers" ] || { echo "check-deps: the build folders record no system headers (build first)" >&2; exit 2; }

# "package[:arch][, package...]: path" for every header; dpkg -S reports a path no package owns on stderr.
owners=$(echo "$headers" | xargs -d '\n' dpkg -S 2>/dev/null || true)
status=0
unowned=$(comm -23 <(echo "$headers") <(echo "$owners" | sed 's/^[^:]*\(:[a-z0-9]*\)\{0,1\}: //' | sort -u))
if [ -n "$unowned" ]; then
  echo "check-deps: headers the build includes that no Debian package installs:" >&2
  echo "$unowned" | head -n 20 | sed 's/^/  /' >&2
  status=1
fi
needed=$(echo "$owners" | sed 's/: \/.*//' | tr ',' '\n' | sed -e 's/^ *//' -e 's/:.*//' | grep -v '^$' | sort -u)
missing=$(comm -23 <(echo "$needed") <(echo "$allowed"))
for package in $missing; do
  example=$(echo "$owners" | grep -m1 -E "(^|, )$package(:[a-z0-9]+)?(,|:) " | sed 's/.*: //')
  echo "check-deps: scripts/setup.sh does not install $package (the build includes $example)" >&2
  status=1
done
if [ $status -eq 0 ]; then
  echo "check-deps: setup.sh installs all $(echo "$needed" | wc -l) packages of the" \
    "$(echo "$headers" | wc -l) system headers the build includes"
fi
exit $status
