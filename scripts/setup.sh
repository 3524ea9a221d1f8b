#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages the build needs
# (only those missing), then configures and builds the tree with CMake + Ninja + ccache.
# Usage: source scripts/setup.sh; fv_setup <build-dir> [extra cmake args...]
set -euo pipefail

FV_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6opengl6-dev libgl-dev
  libsqlcipher-dev sqlcipher zlib1g-dev libzip-dev libqpdf-dev libcups2-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core
  # test-only oracles
  poppler-utils qpdf libxml2-utils zint p7zip-full desktop-file-utils
)

fv_install_packages() {
  local missing=()
  for p in "${FV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

fv_build() {
  local dir=$1; shift
  local jobs
  jobs=${FV_JOBS:-$(nproc)}
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/fv2015-ccache}"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${FV_BUILD_TYPE:-RelWithDebInfo}" "$@"
  cmake --build "$dir" -j "$jobs"
}
