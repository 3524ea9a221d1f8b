#!/usr/bin/env bash
# Installs what is missing, builds, installs FV2015 into ./program (ignored by git,
# so the data folders there survive rebuilds) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
fv_install_packages
# Only what the program needs: no tests, no benchmarks.
fv_build build -DFV_BUILD_TESTS=OFF -DFV_BUILD_BENCH=OFF -- FV2015 FVCS2015 fv_userguide
cmake --install build --prefix "$PWD/program" >/dev/null
exec "$PWD/program/FV2015" "$@"
