#!/usr/bin/env bash
# Measures a cold build with tests: configures a new build folder, builds it with an
# empty ccache and runs every test, then prints CPU seconds (user + system) and wall
# seconds for each stage, the peak disk use of the build folder and the ten slowest
# build steps from .ninja_log.
#
#   scripts/measure-build.sh [-j N] [--keep] [--run-only] [build-dir] [-- extra cmake args]
#
#   -j N        parallel jobs for the build and for ctest (default: nproc)
#   --keep      keep the build folder afterwards (default: removed)
#   --no-tests  build only what ./run.sh builds (FV_BUILD_TESTS=OFF) and run nothing
#   build-dir   default: build-measure (beside the sources)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD

jobs=$(nproc)
keep=0
tests=ON
dir=build-measure
extra=()
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --keep) keep=1; shift ;;
    --no-tests) tests=OFF; shift ;;
    --) shift; extra=("$@"); break ;;
    *) dir=$1; shift ;;
  esac
done

rm -rf "$dir"
mkdir -p "$dir"
cache=$(mktemp -d)
export CCACHE_DIR=$cache
export CCACHE_MAXSIZE=20G
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

# Peak disk use: the build folder is sampled every few seconds while the build runs.
peakfile=$(mktemp)
echo 0 >"$peakfile"
(
  while sleep 5; do
    s=$(du -sb "$dir" 2>/dev/null | cut -f1 || echo 0)
    [ "${s:-0}" -gt "$(cat "$peakfile")" ] && echo "$s" >"$peakfile"
  done
) &
sampler=$!
trap 'kill $sampler 2>/dev/null || true; rm -rf "$cache" "$peakfile"' EXIT

# Runs a stage and records wall, user and system seconds of it and all its children.
stage() {
  local name=$1; shift
  local out
  out=$(mktemp)
  /usr/bin/time -f "%e %U %S" -o "$out" "$@"
  read -r wall user sys <"$out"
  rm -f "$out"
  awk -v n="$name" -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
    printf "%-10s wall %8.1f s   cpu %8.1f s (user %8.1f + system %7.1f) = %6.1f CPU-min\n", n, w, u + s, u, s, (u + s) / 60
  }' >>"$dir.measure"
}
rm -f "$dir.measure"

stage configure cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${FV_BUILD_TYPE:-RelWithDebInfo}" \
  -DFV_BUILD_TESTS=$tests "${extra[@]}" >/dev/null
stage build cmake --build "$dir" -j "$jobs" >"$dir.buildlog" 2>&1 || { tail -50 "$dir.buildlog"; exit 1; }
if [ "$tests" = ON ]; then
  stage tests ctest --test-dir "$dir" -j "$jobs" --timeout 600 >"$dir.testlog" 2>&1 || true
fi
kill $sampler 2>/dev/null || true
final=$(du -sb "$dir" | cut -f1)
peak=$(cat "$peakfile")
[ "$final" -gt "$peak" ] && peak=$final

echo "== cold build of $src with -j $jobs (tests $tests) on $(nproc) cores"
cat "$dir.measure"
awk '{ c += $6; w += $3 } END { printf "total      wall %8.1f s   cpu %8.1f s = %.1f CPU-min\n", w, c, c / 60 }' "$dir.measure"
awk -v p="$peak" -v f="$final" 'BEGIN { printf "disk       peak %.0f MB, at the end %.0f MB\n", p / 1048576, f / 1048576 }'
if [ "$tests" = ON ]; then
  grep -E "tests passed|tests failed" "$dir.testlog" || tail -5 "$dir.testlog"
fi
echo "== ten slowest steps (.ninja_log, wall seconds of each step)"
awk -F'\t' '!/^#/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$dir/.ninja_log" | sort -rn | head -10
if [ "$keep" = 0 ]; then
  rm -rf "$dir"
fi
rm -f "$dir.measure"
