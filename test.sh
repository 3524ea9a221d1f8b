#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests and runs every test headless.
#   ./test.sh              normal build
#   ./test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/)
#   ./test.sh --debug      with debug information, for gdb (RelWithDebInfo, build-debug/)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
fv_install_packages
dir=build
args=(-DFV_BUILD_TESTS=ON)
if [ "${1:-}" = "--debug" ]; then
  dir=build-debug
  export FV_BUILD_TYPE=RelWithDebInfo
fi
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  args+=(-DFV_SANITIZE=ON)
  # (new_delete_type_mismatch: the Chromium inside Qt WebEngine frees its own objects with a size
  # of its own allocator's, a finding inside the library that ends every integrated-browser test)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:new_delete_type_mismatch=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan.supp
fi
fv_build "$dir" "${args[@]}"
# The server engine's tests run against a throwaway cluster of their own, stopped at the end.
source scripts/pg-cluster.sh
fv_pg_start
trap fv_pg_stop EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 600
