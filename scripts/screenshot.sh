#!/usr/bin/env bash
# Refreshes the pictures in docs/ from the real program in a real X server (Xvfb):
# docs/screenshot.png, the window at the start, and docs/vitoria.png, the victory box over the
# final board after a whole winning game played on the keyboard. The screen is large so that
# the pointer, which starts at its centre, rests outside the window. Then docs/tela-pequena.png:
# the whole of a 1366x768 screen under openbox, whose margins keep a 32 px top bar and a 40 px
# panel free, painted in as bars, with the window shrunk to fit between them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run shot
cmake --preset jogo >/dev/null
cmake --build --preset jogo >/dev/null

source tests/support/x11.sh
parar_na_falha=1
pasta=$(mktemp -d)
xvfb_pid=""
game=""
gerente=""
trap 'kill $game $gerente $xvfb_pid 2>/dev/null || true; rm -rf "$pasta"' EXIT
xvfb_livre

build/jogo/window/velarim &
game=$!
window=$(esperar_janela Velarim 500x750)
sleep 0.5 # let the first paint finish
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"

# The winning game of the tests: the holes to press, origin then destination of each jump.
moves=$(sed -n '/vitoria_no_centro/,/}};/p' tests/support/partidas.h |
    grep -o '{[0-6], [0-6]}' | tr -d '{},')
# Tab walks the 33 holes row by row: rows 0-1 and 5-6 hold columns 2-4, rows 2-4 all seven.
hole_index() {
    local r=$1 c=$2
    if ((r < 2)); then echo $((3 * r + c - 2))
    elif ((r < 5)); then echo $((6 + 7 * (r - 2) + c))
    else echo $((27 + 3 * (r - 5) + c - 2)); fi
}
xdotool windowfocus --sync "$window"
keys=()
focus=-1 # the window itself holds the focus before the first Tab
while read -r r c; do
    target=$(hole_index "$r" "$c")
    while ((focus < target)); do keys+=(Tab); focus=$((focus + 1)); done
    while ((focus > target)); do keys+=(shift+Tab); focus=$((focus - 1)); done
    keys+=(space)
done <<<"$moves"
xdotool key --delay 15 "${keys[@]}"

# No window manager: the box is its own top-level window, centred over the game. Take the
# part of the screen that covers both.
box=$(esperar_janela Fim "")
sleep 0.5
read -r x y w h <<<"$({ geometria_da_janela "$window"; geometria_da_janela "$box"; } | awk '
    NR == 1 || $1 < x {x = $1}
    NR == 1 || $2 < y {y = $2}
    NR == 1 || $1 + $3 > r {r = $1 + $3}
    NR == 1 || $2 + $4 > b {b = $2 + $4}
    END {print x, y, r - x, b - y}')"
import -window root -crop "${w}x${h}+${x}+${y}" +repage docs/vitoria.png
echo "wrote docs/vitoria.png"

kill "$game" "$xvfb_pid" 2>/dev/null || true
wait 2>/dev/null || true
xvfb_livre 1366x768
openbox_com_barras 32 40
build/jogo/window/velarim &
game=$!
esperar_janela Velarim "" >/dev/null
xdotool mousemove 1300 400
sleep 1 # the fit to the frame, then the paint
import -window root png:- | convert - -fill "#3a3a3a" -draw "rectangle 0,0 1365,31" \
    -draw "rectangle 0,728 1365,767" docs/tela-pequena.png
echo "wrote docs/tela-pequena.png"

# docs/plasma-wayland.png: the whole of a 1366x768 screen in KDE Plasma's Wayland session, its
# panel at the bottom, with the game natively on Wayland, shrunk to fit above it.
kill "$game" "$gerente" "$xvfb_pid" 2>/dev/null || true
wait 2>/dev/null || true
source tests/support/sessao_plasma.sh
source tests/support/encaixe.sh
programa=build/jogo/window/velarim
trap 'encerrar; rm -rf "$pasta"' EXIT
abrir 1366x768 1
esperar_encaixe "Plasma on Wayland at 1366x768" >/dev/null
export DISPLAY=$tela_x
xdotool mousemove $((kx + 1300)) $((ky + 400))
sleep 1 # the paint after the pointer left
import -window root -crop "1366x768+$kx+$ky" +repage docs/plasma-wayland.png
echo "wrote docs/plasma-wayland.png"
