#!/bin/bash
# Process CPU time of the real program while a moving game plays and nothing is typed:
# bird, fruit ninja and underwater, each in a fresh program, the round started with a
# click and measured over SECONDS_MEASURED seconds (10) from two seconds after the start.
#
#   bench/play_cpu.sh [build/src/velandoria]
#
# Runs on a display of its own (bench/xsession.sh), the window at 1400 x 900.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
APP=${1:-build/src/velandoria}
SECONDS_MEASURED=${SECONDS_MEASURED:-10}
. "$HERE/xsession.sh"

# play NAME CARD START
play() {
    start_program "$APP"
    click $PLACE_HOME_GAMES
    sleep 2
    click $1
    sleep 2
    click $2
    sleep 2
    printf "%-12s %6s %% of a core over %d s\n" "$3" "$(cpu_percent "$SECONDS_MEASURED")" "$SECONDS_MEASURED"
    kill "$PID"
    wait "$PID" 2>/dev/null || true
}
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
play "$PLACE_GAME_BIRD" "$PLACE_START_BIRD" bird
play "$PLACE_GAME_FRUIT" "$PLACE_START_FRUIT" "fruit ninja"
play "$PLACE_GAME_UNDERWATER" "$PLACE_START_UNDERWATER" underwater
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
