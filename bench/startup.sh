#!/bin/bash
# Start-up as a user sees it: the program, an empty Qt window built in the same tree and,
# when it is installed, TIPP10 (a Qt 6 Widgets typing tutor, Debian package `tipp10`,
# opened on its main window through the settings folder in PEERS), alternately on one
# Xvfb display with openbox; medians of RUNS runs of the time to the first painted window,
# the time until the window stops changing, and VmRSS once it has.
#
#   bench/startup.sh [BUILD] [EXTRA_NAME=COMMAND ...]
#
# BUILD defaults to build/. Extra programs are measured in the same rotation, e.g. an
# older build: bench/startup.sh build before=/tmp/old/build/src/velandoria
# A session bus of its own is started when there is none, as a desktop session has one.
# Environment: RUNS (5), POLLER (x11: one X connection reads the window; xwd: an xwd
# process per dump, see startup_measure.py), DISPLAY_NUMBER (a free one is chosen), PEERS
# (/work/shared/peers: painted.py and tipp10-home/).
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${1:-build}
shift || true
RUNS=${RUNS:-5}
PEERS=${PEERS:-/work/shared/peers}
export PAINTED=${PAINTED:-$PEERS/painted.py}

for tool in Xvfb openbox xdotool xwd python3; do
    command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing" >&2; exit 1; }
done

if [ -n "${DISPLAY_NUMBER:-}" ]; then
    Xvfb ":$DISPLAY_NUMBER" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB=$!
    export DISPLAY=":$DISPLAY_NUMBER"
else
    DISPLAY_FILE=$(mktemp)
    Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp >"$DISPLAY_FILE" 2>/dev/null &
    XVFB=$!
    for _ in $(seq 50); do [ -s "$DISPLAY_FILE" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$DISPLAY_FILE")"
    rm -f "$DISPLAY_FILE"
fi
BUS=""
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-daemon >/dev/null; then
    # A desktop session has a bus. Without one, the first use of D-Bus in every program
    # (Qt's accessibility bridge, as the window's widgets are shown) tries to start one,
    # forking the program, which a user never pays.
    BUS_FILE=$(mktemp)
    dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 >"$BUS_FILE"
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$BUS_FILE")
    BUS=$(sed -n 2p "$BUS_FILE")
    rm -f "$BUS_FILE"
fi
trap 'kill $WM $XVFB $BUS 2>/dev/null || true' EXIT
sleep 1
openbox >/dev/null 2>&1 &
WM=$!
sleep 1

PROGRAMS=("velandoria=$BUILD/src/velandoria" "empty-qt-window=$BUILD/bench/velandoria-empty-window")
SEED=""
if command -v tipp10 >/dev/null; then
    PROGRAMS+=("tipp10=$(command -v tipp10)")
    SEED="tipp10:$PEERS/tipp10-home"
else
    echo "startup.sh: tipp10 is not installed (apt-get install tipp10 to compare); measuring the others" >&2
fi
PROGRAMS+=("$@")

echo "display $DISPLAY, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
STARTUP_HOME_SEED="$SEED" python3 "$HERE/startup_measure.py" --runs "$RUNS" --poller "${POLLER:-x11}" "${PROGRAMS[@]}"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
