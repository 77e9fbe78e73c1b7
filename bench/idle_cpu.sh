#!/bin/bash
# Process CPU time of the real program while nothing moves: the dictionary practice (its two
# slow pulses) in the active and in a minimised window, the game menu, the normal game
# before a round and after one. Runs the program under its own Xvfb and drives it with
# xdotool clicks as a learner would (window at 1400 x 900, menu bar on top).
#
#   xvfb-run -a -s "-screen 0 1600x1000x24" bench/idle_cpu.sh [build/src/velandoria]
set -eu
APP=${1:-build/src/velandoria}
SECONDS_MEASURED=${SECONDS_MEASURED:-5}
HOME=$(mktemp -d) "$APP" &
PID=$!
trap 'kill $PID 2>/dev/null || true' EXIT
TICKS=$(getconf CLK_TCK)

cpu_ms() { awk -v t="$TICKS" '{ print ($14 + $15) * 1000 / t }' /proc/$PID/stat; }
measure() {
    local before after
    before=$(cpu_ms)
    sleep "$SECONDS_MEASURED"
    after=$(cpu_ms)
    awk -v a="$before" -v b="$after" -v s="$SECONDS_MEASURED" -v n="$1" \
        'BEGIN { printf "%-28s %6.0f ms CPU in %d s (%.2f %%)\n", n, b - a, s, (b - a) / (s * 10) }'
}

sleep 3
xdotool mousemove 554 590 click 1   # home: Learn Typing
sleep 2
xdotool mousemove 1043 553 click 1  # learn menu: Dictionary Typing
sleep 3
xdotool mousemove 1500 980          # off the window: no hover
measure "dictionary practice"
WINDOW=$(xdotool search --onlyvisible --pid $PID --name "Velandoria Typing Tutor" | head -1)
xdotool windowminimize "$WINDOW"
sleep 1
measure "dictionary practice, minimised"
xdotool windowactivate --sync "$WINDOW"
sleep 1
xdotool mousemove 175 108 click 1   # Back
sleep 1
xdotool mousemove 175 102 click 1   # learn menu: Home
sleep 2
xdotool mousemove 800 683 click 1   # home: Your Progress
sleep 2
xdotool mousemove 1500 980
measure "progress"                  # also idle: nothing on it moves
xdotool mousemove 175 108 click 1   # Home
sleep 2
xdotool mousemove 944 541 click 1   # home: Typing Game
sleep 2
measure "game menu"
xdotool mousemove 456 358 click 1   # game menu: Normal Typing Game
sleep 2
measure "normal game, before a round"
xdotool mousemove 1290 55 click 1   # Start Game
sleep 62
measure "normal game, round finished"
