#!/bin/bash
# Resident memory of the real program on the home screen under Wayland: a headless Weston
# of its own (packages weston and qt6-wayland), the program on Qt's wayland platform, and
# VmRSS with the largest mappings once the home screen has settled. Each NAME=VARIABLES
# argument runs the program once more with those environment variables added, e.g.
#
#   bench/wayland_memory.sh build/src/velandoria no-decorations=QT_WAYLAND_DISABLE_WINDOWDECORATION=1
#
# Weston draws no window decorations: Qt draws its own (client-side), and asks the EGL
# buffer integration whether it may, which loads the system's OpenGL driver.
set -eu
APP=${1:-build/src/velandoria}
shift || true
for tool in weston; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 1; }
done

export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=wayland-bench
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1600 --height=1000 \
    --idle-time=0 >/dev/null 2>&1 &
WESTON=$!
trap 'kill $WESTON 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done

# run NAME [VARIABLE=VALUE ...]
run() {
    local name=$1
    shift
    env -u DISPLAY HOME="$(mktemp -d)" QT_QPA_PLATFORM=wayland "$@" "$APP" >/dev/null 2>&1 &
    local pid=$!
    sleep "${SETTLE_SECONDS:-6}"
    printf "%-18s VmRSS %6.1f MiB; largest mappings (MiB):" "$name" \
        "$(awk '/^VmRSS:/ { print $2 / 1024 }' "/proc/$pid/status")"
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "" ? "[anon]" : $6); sub(".*/", "", name) }
         /^Rss:/ { rss[name] += $2 }
         END { for (n in rss) if (rss[n] >= 2048) printf "%d %s\n", rss[n], n }' "/proc/$pid/smaps" |
        sort -rn | head -6 | awk '{ printf " %s %.1f", $2, $1 / 1024 } END { print "" }'
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

run wayland
for variant in "$@"; do
    IFS=, read -r -a variables <<<"${variant#*=}"
    run "${variant%%=*}" "${variables[@]}"
done
