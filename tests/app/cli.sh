#!/usr/bin/env bash
# The game's command line and start-up without a display: each case gives its exit status
# and a line it must print.
set -u
game="$1"
fail=0
check() {  # expected-status expected-text env-and-arguments...
    local want="$1" text="$2"
    shift 2
    local out status
    out="$(env "$@" 2>&1)"
    status=$?
    if [ "$status" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL: $* gave $status (wanted $want and \"$text\"):"
        echo "$out" | tail -5
        fail=1
    fi
}
nodisplay=(-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
check 1 "no display: use --headless, or run under xvfb-run" "${nodisplay[@]}" "$game" --frames 1
# A display that names no running server: SDL would fall back to its window-less driver.
check 1 "no display: use --headless, or run under xvfb-run" "${nodisplay[@]}" DISPLAY=:4711 "$game" --frames 1
check 0 "Stopped after 0 frames" "$game" --headless --frames 0
check 0 "Stopped after 2 frames" "$game" --headless --frames 2
check 2 "--frames takes a whole number from 0 to 2147483647, not '99999999999'" "$game" --headless --frames 99999999999
check 2 "--frames takes a whole number from 0 to 2147483647, not '-1'" "$game" --headless --frames -1
[ "$fail" = 0 ] && echo "command line ok"
exit "$fail"
