#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages the build needs
# (only those missing) and the en_US.UTF-8 locale, then configures and builds the tree with
# CMake + Ninja + ccache.
# Usage: source scripts/setup.sh; fv_install_packages; fv_build <build-dir> [cmake args...] [-- targets...]
# FV_BUILD_TYPE (default Release) and FV_JOBS (default: the number of cores) change the build.
set -euo pipefail

FV_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev libqt6opengl6-dev libgl-dev
  qt6-webengine-dev qt6-webchannel-dev
  # the help window (Qt Help) and the user guide's build (qhelpgenerator)
  qt6-tools-dev qt6-tools-dev-tools libqt6help6
  # the help window's search: Snowball's stemmer
  libstemmer-dev
  libsqlcipher-dev sqlcipher zlib1g-dev libzip-dev libqpdf-dev libcups2-dev libxml2-dev
  # the transmitter's site logins kept encrypted (AES-256-GCM, efile/CredentialStore)
  libssl-dev
  libpq-dev postgresql-15 postgresql-client-15
  libgtest-dev libgmock-dev
  # the pictures of the menus and tool buttons (the icon theme shell/MenuImages draws from)
  tango-icon-theme
  # the operating system's locales: the server's tests make databases of en_US.UTF-8
  locales
  # the faces the forms print in (the build makes the private fonts of RESOURCES from them)
  fonts-dejavu-core fonts-liberation2
  # test-only oracles
  poppler-utils qpdf libxml2-utils zint p7zip-full desktop-file-utils
  # the real-screen test: an X server of its own, a small window manager, keys and clicks
  xvfb openbox xdotool x11-utils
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
  fv_ensure_locale
}

# The desktop's PDF viewer: the program opens its manual, the IRS documents and the forms it
# prints to PDF with whatever program the desktop names for PDF files. Where it names none (a
# fresh Debian has none), a small viewer is installed, with the desktop's opener (xdg-utils).
FV_PDF_VIEWER_PACKAGES=(xdg-utils mupdf)
fv_has_pdf_viewer() {
  command -v xdg-mime >/dev/null 2>&1 || return 1
  [ -n "$(xdg-mime query default application/pdf 2>/dev/null)" ]
}
fv_ensure_pdf_viewer() {
  fv_has_pdf_viewer && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "No program opens PDF files on this desktop: installing ${FV_PDF_VIEWER_PACKAGES[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${FV_PDF_VIEWER_PACKAGES[@]}"
}

# Generates the en_US.UTF-8 locale when the system lacks it (a Debian image often has only C,
# C.UTF-8 and POSIX): a PostgreSQL server started afterwards can then make databases of it.
fv_ensure_locale() {
  local have sudo=""
  have=$(locale -a 2>/dev/null || true)
  grep -qix 'en_US\.utf-\?8' <<<"$have" && return 0
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if grep -q '^# *en_US\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $sudo sed -i 's/^# *\(en_US\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^en_US\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'en_US.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen >/dev/null
}

fv_build() {
  local dir=$1; shift
  local jobs args=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
    args+=("$1"); shift
  done
  jobs=${FV_JOBS:-$(nproc)}
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/fv2015-ccache}"
  # Paths below the tree are hashed relative to it, so every checkout of the tree shares one cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
  # Precompiled headers and ccache: the header's own build time and the definitions it saw do not
  # change what a unit compiles to.
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${FV_BUILD_TYPE:-Release}" "${args[@]}"
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
  else
    cmake --build "$dir" -j "$jobs"
  fi
}
