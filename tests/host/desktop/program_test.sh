#!/usr/bin/env bash
# The game as a process: its command line, and a real window under Xvfb. Usage: program_test.sh GAME
set -u
game=$1
run=$(dirname "$(readlink -f "$0")")/../../../run
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvendi prögram XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null; wait; rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch SDL_AUDIODRIVER=none ASAN_OPTIONS=detect_leaks=0
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
cd /

fail() { echo "FAILED: $*"; cat "$scratch"/*.log; exit 1; }

# expect STATUS TEXT ARGUMENT...
expect() {
    timeout 60 "$game" "${@:3}" >"$scratch/once.log" 2>&1
    local status=$?
    [[ $status == "$1" ]] && grep -q "$2" "$scratch/once.log" || fail "${*:3}: status $status, wanted $1 and \"$2\""
}

eventually() {
    for _ in $(seq 600); do "$@" && return; sleep 0.1; done
    fail "never happened: $*"
}

expect 0 Usage --help
for wrong in --colour --size "--size 600x800" "--size 1280x720x" "--size 99999999999x720"; do expect 2 Usage $wrong; done
# The game and ./run refuse the same sizes, in the words of the refusal, and take those at its bounds.
refusal="[Nn]ot a landscape size between 320x240 and 8192 pixels across: "
for size in 250x240 319x240 320x239 8193x240 640x640; do
    expect 2 "$refusal$size" --size $size
    timeout 60 "$run" --size $size 2>&1 | grep -q "^\./run: $refusal$size" || fail "./run --size $size: not refused as the game refuses it"
done
for size in 320x240 8192x240; do expect 1 "needs a display" --size $size; done
expect 1 "needs a display"
[[ $(wc -l <"$scratch/once.log") == 1 ]] || fail "more than one line about the display"

Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$scratch/display" 2>/dev/null &
eventually test -s "$scratch/display"
export DISPLAY=:$(<"$scratch/display")

find_window() { window=$(xdotool search --onlyvisible --name '^Tolvendi$'); }
sound_is_saved_off() {
    /usr/bin/python3 -c 'import sqlite3, sys
sys.exit(sqlite3.connect(sys.argv[1]).execute("select value from store where key = ?", ["IS_SOUND_ON"]).fetchall() != [(0,)])' \
        "$scratch/tolvendi/save.sqlite"
}
click_sound_button() { sound_is_saved_off || { xdotool mousemove --window "$window" 451 29 click 1; sleep 0.5; sound_is_saved_off; }; }

for signal in TERM INT HUP; do
    env --default-signal=INT "$game" --size 480x320 >"$scratch/game.log" 2>&1 &
    running=$!
    eventually grep -q "playing silently" "$scratch/game.log"
    eventually find_window
    expect 1 "already running"
    eventually click_sound_button
    kill -$signal $running
    wait $running || fail "status $? after SIG$signal"
    rm -r "$scratch/tolvendi" "$scratch/game.log"
done

# A window asked larger than the screen fits it, keeping its shape.
"$game" --size 2048x1024 >"$scratch/game.log" 2>&1 &
running=$!
eventually find_window
geometry=$(xdotool getwindowgeometry "$window")
[[ $geometry == *"Geometry: 1024x512"* ]] || fail "a window of 2048x1024 on a screen of 1024x768: $geometry"
kill $running
wait $running || fail "status $? after SIGTERM"
