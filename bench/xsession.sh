# Sourced by the scripts that drive the real program: a display of its own (Xvfb
# 1600 x 1000 with openbox, so that a window can be minimised and activated as on a
# desktop), a session bus when there is none, the program in a fresh home with its window
# at the top-left corner (1400 x 900 and the menu bar), and helpers that read its process
# and click on its window as a learner would.
#
#   . bench/xsession.sh; start_program build/src/velandoria
#
# Places are given in the window's own pixels (the menu bar's top-left corner is 0, 0);
# the PLACE_* names below are the ones the scripts use.

for tool in Xvfb openbox xdotool xmessage; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 1; }
done

SESSION_PIDS=()
end_session() { kill "${SESSION_PIDS[@]}" 2>/dev/null || true; }
trap end_session EXIT

DISPLAY_FILE=$(mktemp)
Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp >"$DISPLAY_FILE" 2>/dev/null &
SESSION_PIDS+=($!)
for _ in $(seq 50); do [ -s "$DISPLAY_FILE" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$DISPLAY_FILE")"
rm -f "$DISPLAY_FILE"
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-daemon >/dev/null; then
    BUS_FILE=$(mktemp)
    dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 >"$BUS_FILE"
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$BUS_FILE")
    SESSION_PIDS+=($(sed -n 2p "$BUS_FILE"))
    rm -f "$BUS_FILE"
fi
openbox >/dev/null 2>&1 &
SESSION_PIDS+=($!)
sleep 1

TICKS=$(getconf CLK_TCK)
PID=""
WINDOW=""

# Starts the program (its stderr to the caller's) and waits for its window.
start_program() {
    HOME=$(mktemp -d) "$1" >/dev/null &
    PID=$!
    SESSION_PIDS=("$PID" "${SESSION_PIDS[@]}")
    for _ in $(seq 100); do
        WINDOW=$(xdotool search --onlyvisible --pid "$PID" --name "Velandoria Typing Tutor" 2>/dev/null | head -1)
        [ -n "$WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$WINDOW" ] || { echo "$0: the program shows no window" >&2; exit 1; }
    xdotool windowmove --sync "$WINDOW" 0 0
    xdotool windowactivate --sync "$WINDOW"
    sleep 3
}

# click X Y: a left click at the window's pixel (X, Y); the pointer then leaves the
# window so that no hover look stays on.
click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
    sleep 0.2
    xdotool mousemove 1590 990
}

cpu_ms() { awk -v t="$TICKS" '{ print ($14 + $15) * 1000 / t }' "/proc/$PID/stat"; }
rss_mib() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$PID/status"; }

# cpu_percent SECONDS: the program's share of one core over the next SECONDS.
cpu_percent() {
    local before after
    before=$(cpu_ms)
    sleep "$1"
    after=$(cpu_ms)
    awk -v a="$before" -v b="$after" -v s="$1" 'BEGIN { printf "%.2f", (b - a) / (s * 10) }'
}

minimise() { xdotool windowminimize --sync "$WINDOW"; sleep 1; }
restore() { xdotool windowactivate --sync "$WINDOW"; sleep 1; }
# Another window takes the focus: the program's window stays shown, inactive.
OTHER=""
deactivate() {
    if [ -z "$OTHER" ]; then
        xmessage -geometry 300x100+1250+880 "another window" 2>/dev/null &
        OTHER=$!
        SESSION_PIDS+=("$OTHER")
        sleep 1
    fi
    xdotool windowactivate --sync "$(xdotool search --sync --onlyvisible --class Xmessage | head -1)"
    sleep 1
}

# each_game FUNCTION: FUNCTION NAME CARD START ROUND_SECONDS for each of the six games, in
# the game menu's order; ROUND_SECONDS lets a round play out to its results.
each_game() {
    "$1" "normal game" "$PLACE_GAME_NORMAL" "$PLACE_START_NORMAL" 63
    "$1" "fruit ninja" "$PLACE_GAME_FRUIT" "$PLACE_START_FRUIT" 63
    "$1" "dictionary game" "$PLACE_GAME_DICTIONARY" "$PLACE_START_DICTIONARY" 93
    "$1" "race" "$PLACE_GAME_CAR" "$PLACE_START_CAR" 78
    "$1" "bird" "$PLACE_GAME_BIRD" "$PLACE_START_BIRD" 63
    "$1" "underwater" "$PLACE_GAME_UNDERWATER" "$PLACE_START_UNDERWATER" 63
}

# Places on the window at 1400 x 900 (the menu bar included).
PLACE_HOME_LEARN="455 520"         # home: Learn Typing
PLACE_HOME_GAMES="944 530"         # home: Typing Game
PLACE_HOME_PROGRESS="705 629"      # home: Your Progress
PLACE_BACK="80 54"                 # a menu's Home, a game's Games, the lesson's Learn Back
PLACE_DICTIONARY_BACK="77 62"      # dictionary practice: Back
PLACE_DICTIONARY_NEXT="1100 62"    # dictionary practice: Next
PLACE_LEARN_LESSON="456 503"       # learn menu: Learn Typing
PLACE_LEARN_DICTIONARY="944 513"   # learn menu: Dictionary Typing
PLACE_GAME_NORMAL="456 358"        # game menu cards
PLACE_GAME_FRUIT="944 358"
PLACE_GAME_DICTIONARY="456 506"
PLACE_GAME_CAR="944 506"
PLACE_GAME_BIRD="456 654"
PLACE_GAME_UNDERWATER="944 654"
PLACE_START_NORMAL="1290 55"       # each game's start button
PLACE_START_FRUIT="700 628"
PLACE_START_DICTIONARY="700 536"
PLACE_START_CAR="700 464"
PLACE_START_BIRD="700 469"
PLACE_START_UNDERWATER="700 525"
