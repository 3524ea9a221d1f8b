#!/usr/bin/env bash
# The real-screen tests: an X server of its own (Xvfb, on a display number the server picks
# free) with a small window manager (openbox), the program as app/ assembles it started on
# that display, driven by xdotool keys and clicks, on a fresh HOME and program folder. By
# default three starts (screen_test.cpp): the first day (first start, a payer, a 1099-MISC
# return, print to PDF, the FIRE file, F1, a backup, quit), the next start (the client and its
# form window brought back) and a third start for the desktop around the main window (its panes'
# pictures, Num Lock, a calculator already open, coming back to the program while its open
# dialog shows). The other tests name their phases: a dialog's lifetime through the two
# prompters (dialog_lifetime_test.cpp), the walk of every window in its parts (walk_test.cpp).
# Screenshots of failures are kept in FV_SCREEN_SHOTS (default: Testing/screen-shots of the
# build folder).
# Usage: run_screen_tests.sh <fv_screen_tests> <build folder> [--beside] [phase...]
# The phases (RealScreen.<phase> of the tests, or a whole test name) run in their order, each on
# the same HOME and program folder, until one fails; by default the three starts.
# With --beside, each phase runs at the same time as the others, on an X server, HOME and
# program folder of its own; their outputs follow one another, and any failure fails the run.
set -euo pipefail
tests=$1
build=$2
shift 2
phases=("$@")
[ ${#phases[@]} -gt 0 ] || phases=(FirstDay NextDay Desktop)

if [ "${phases[0]}" = "--beside" ]; then
  phases=("${phases[@]:1}")
  logs=$(mktemp -d "${TMPDIR:-/tmp}/fv-screen-logs.XXXXXX")
  pids=()
  for i in "${!phases[@]}"; do
    "$0" "$tests" "$build" "${phases[$i]}" >"$logs/$i.log" 2>&1 &
    pids+=($!)
  done
  status=0
  skipped=0
  for i in "${!pids[@]}"; do
    rc=0
    wait "${pids[$i]}" || rc=$?
    echo "===== ${phases[$i]} (exit $rc)"
    cat "$logs/$i.log"
    if [ "$rc" = 77 ]; then
      skipped=$((skipped + 1))
    elif [ "$rc" != 0 ]; then
      status=1
    fi
  done
  rm -rf "$logs"
  [ "$status" = 0 ] && [ "$skipped" = "${#phases[@]}" ] && exit 77
  exit $status
fi
for tool in Xvfb openbox xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/fv-screen.XXXXXX")
shots=${FV_SCREEN_SHOTS:-$build/Testing/screen-shots}
mkdir -p "$shots"
xvfb_pid=
wm_pid=
finish() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# The server writes the display number it chose once it accepts connections.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; exit 1; }
  sleep 0.05
done
display=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY=$display

# The window manager is up once it names itself on the root window.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm_pid" 2>/dev/null || { cat "$work/openbox.log"; exit 1; }
  sleep 0.05
done

# A fresh user and a fresh installation: the program folder holds what `cmake --install`
# puts beside the program (the private fonts, the user guide).
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
program=$work/program
mkdir -p "$program"
[ -d "$build/RESOURCES" ] && cp -r "$build/RESOURCES" "$program/"
[ -d "$build/USERGUIDE" ] && cp -r "$build/USERGUIDE" "$program/"
# Registered in the user's list of programs as run.sh registers it (the program recognises its
# installation by this entry).
mkdir -p "$XDG_DATA_HOME/applications"
cat >"$XDG_DATA_HOME/applications/fv2015.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Formvale 2015 Tax Form Preparation
Exec="$program/FV2015"
Path=$program
Terminal=false
ENTRY
export FV_SCREEN_PROGRAM=$program FV_SCREEN_SHOTS=$shots
export QT_QPA_PLATFORM=xcb

status=0
for phase in "${phases[@]}"; do
  filter="RealScreen.$phase"
  [[ $phase == *[./]* ]] && filter=$phase
  if ! "$tests" --gtest_filter="$filter" --gtest_brief=0; then
    status=1
    break
  fi
done
exit $status
