#!/usr/bin/env bash
# Runs the game on its own Xvfb display with --screenshot and checks that a PNG of the
# window's size came out. Exits 77 (skipped) when Xvfb cannot start.
set -u
game="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null' EXIT

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi
for n in $(seq 121 160); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
    kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""
done
if [ -z "${display:-}" ]; then
    echo "SKIP: Xvfb could not start on a free display"
    exit 77
fi

DISPLAY="$display" "$game" --screenshot "$out/shot.png" --frames 5 || { echo "FAIL: the game exited with $?"; exit 1; }
[ -s "$out/shot.png" ] || { echo "FAIL: no screenshot was written"; exit 1; }
# PNG signature, then the IHDR chunk with the width and height: the game starts full screen,
# so the window takes the screen's 1280 x 800.
sig="$(od -An -tx1 -N24 "$out/shot.png" | tr -d ' \n')"
[ "${sig:0:16}" = "89504e470d0a1a0a" ] || { echo "FAIL: the screenshot is not a PNG"; exit 1; }
[ "${sig:32:16}" = "0000050000000320" ] || { echo "FAIL: the screenshot is not 1280 x 800 (${sig:32:16})"; exit 1; }
echo "screenshot ok"
