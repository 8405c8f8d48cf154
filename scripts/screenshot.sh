#!/usr/bin/env bash
# Refreshes docs/screenshot.png from the real program in a real X server (Xvfb). The screen
# is large so that the pointer, which starts at its centre, rests outside the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run shot
cmake --preset jogo >/dev/null
cmake --build --preset jogo >/dev/null

display=:${SCREENSHOT_DISPLAY:-77}
Xvfb "$display" -screen 0 1100x1600x24 -nolisten tcp &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

build/jogo/window/velarim &
game=$!
window=""
for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"Velarim"/ && / 500x750/ {print $1; exit}')
    [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "$window" ]] || { echo "the game window did not appear" >&2; exit 1; }
sleep 0.5 # let the first paint finish
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
