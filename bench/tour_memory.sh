#!/bin/bash
# Resident memory of the real program through a tour of every screen, as a learner makes
# it with the pointer and the keyboard: home, a lesson, dictionary practice, each of the six
# games played for one round, and home again after each. Prints the program's VmRSS as each
# step settles and the highest reading while it ran (sampled every 0.5 s), and at the end
# how far home and the screens rose above the first home.
#
#   bench/tour_memory.sh [build/src/velandoria]
#
# Runs on a display of its own (bench/xsession.sh); takes about eight minutes, as every
# round plays out (a game's round ends by its clock or when its hearts are gone).
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
APP=${1:-build/src/velandoria}
. "$HERE/xsession.sh"
start_program "$APP"

HOME_RSS=$(rss_mib)
HIGHEST_HOME=$HOME_RSS
HIGHEST_SCREEN=$HOME_RSS
printf "%-34s %9s %9s\n" "step" "VmRSS" "highest"
printf "%-34s %5s MiB %9s\n" "home" "$HOME_RSS" "-"

# step NAME SECONDS [KEYS]: lets SECONDS pass (typing KEYS, one a second, when given) and
# prints where VmRSS ends and the highest reading on the way.
step() {
    local name=$1 seconds=$2 keys=${3:-} highest now i
    highest=$(rss_mib)
    for ((i = 0; i < seconds * 2; i++)); do
        if [ -n "$keys" ] && ((i % 2 == 0)); then
            xdotool key "${keys:$(((i / 2) % ${#keys})):1}"
        fi
        sleep 0.5
        now=$(rss_mib)
        highest=$(awk -v a="$highest" -v b="$now" 'BEGIN { print (b > a) ? b : a }')
    done
    now=$(rss_mib)
    printf "%-34s %5s MiB %5s MiB\n" "$name" "$now" "$highest"
    HIGHEST_SCREEN=$(awk -v a="$HIGHEST_SCREEN" -v b="$highest" 'BEGIN { print (b > a) ? b : a }')
}
at_home() {
    step "$1" 4
    HIGHEST_HOME=$(awk -v a="$HIGHEST_HOME" -v b="$(rss_mib)" 'BEGIN { print (b > a) ? b : a }')
}

click $PLACE_HOME_LEARN
step "learn menu" 2
click $PLACE_LEARN_LESSON
step "lesson, a few keys" 8 "ucxu"
click $PLACE_BACK
step "learn menu" 2
click $PLACE_LEARN_DICTIONARY
step "dictionary practice, a few keys" 6 "ucu"
click $PLACE_DICTIONARY_NEXT
step "dictionary practice, next word" 4 "uc"
click $PLACE_DICTIONARY_BACK
step "learn menu" 2
click $PLACE_BACK
at_home "home after learning"

# game NAME CARD START SECONDS: the game from the game menu, one round of it with a key
# now and then, its results, and back home.
game() {
    click $PLACE_HOME_GAMES
    step "game menu" 2
    click $2
    step "$1, menu" 2
    click $3
    step "$1, round" "$4" "ucxkdu"
    step "$1, results" 3
    click $PLACE_BACK
    step "game menu" 2
    click $PLACE_BACK
    at_home "home after $1"
}
each_game game

awk -v h="$HOME_RSS" -v b="$HIGHEST_HOME" -v s="$HIGHEST_SCREEN" 'BEGIN {
    printf "home %.1f MiB; home after any screen up to +%.1f MiB; inside any screen up to +%.1f MiB\n", h, b - h, s - h }'
