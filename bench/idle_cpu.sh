#!/bin/bash
# Process CPU time of the real program while the learner reads and nothing is typed: every
# menu, the lesson and the dictionary practice, the Progress screen, each game's menu before
# a round and its results after one. Where something pulses (the practice, the race menu, the start
# buttons) also with another window active and with the window minimised. Runs the program
# on a display of its own (bench/xsession.sh) and drives it with xdotool clicks as a
# learner would (window at 1400 x 900, menu bar on top); about ten minutes, as every
# game's round plays out.
#
#   bench/idle_cpu.sh [build/src/velandoria]
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
APP=${1:-build/src/velandoria}
SECONDS_MEASURED=${SECONDS_MEASURED:-10}
. "$HERE/xsession.sh"

measure() { printf "%-44s %6s %% of a core over %d s\n" "$1" "$(cpu_percent "$SECONDS_MEASURED")" "$SECONDS_MEASURED"; }
# The view as it is, then with another window active, then minimised.
measure_away() {
    measure "$1"
    deactivate
    measure "$1, another window active"
    restore
    minimise
    measure "$1, minimised"
    restore
}
# game NAME CARD START ROUND_SECONDS: from the game menu, the game's menu, a round left to
# play out with nothing typed, its results, and back to the game menu.
game() {
    click $2; sleep 2;                   measure_away "$1, menu"
    click $3; sleep "$4";                measure "$1, results"
    click $PLACE_BACK; sleep 2
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
start_program "$APP"
measure "home"
click $PLACE_HOME_LEARN; sleep 2;        measure "learn menu"
click $PLACE_LEARN_LESSON; sleep 2;      measure_away "lesson"
click $PLACE_BACK; sleep 2
click $PLACE_LEARN_DICTIONARY; sleep 3;  measure_away "dictionary practice"
click $PLACE_DICTIONARY_BACK; sleep 2
click $PLACE_BACK; sleep 2
click $PLACE_HOME_PROGRESS; sleep 2;     measure "progress"
click $PLACE_BACK; sleep 2
click $PLACE_HOME_GAMES; sleep 2;        measure "game menu"
each_game game
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
