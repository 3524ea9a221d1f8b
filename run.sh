#!/usr/bin/env bash
# Installs what is missing, builds, installs FV2015 into ./program (ignored by git,
# so the data folders there survive rebuilds) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
fv_install_packages
fv_ensure_pdf_viewer
# Only what the program needs: no tests, no benchmarks.
fv_build build -DFV_BUILD_TESTS=OFF -DFV_BUILD_BENCH=OFF -- FV2015 FVCS2015 fv_userguide fv_private_fonts fv_program_sounds fv_program_icon_file fv_import_samples
cmake --install build --prefix "$PWD/program" >/dev/null
# The install step wrote the installation record into the program folder, by which every user of
# this machine's program folder sees the installation. This entry puts the program in the
# installing user's own list of programs, as an installer does.
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
cat >"$apps/fv2015.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Formvale 2015 Tax Form Preparation
Exec="$PWD/program/FV2015"
Path=$PWD/program
Terminal=false
Categories=Office;Finance;
ENTRY
exec "$PWD/program/FV2015" "$@"
