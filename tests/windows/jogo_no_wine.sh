#!/usr/bin/env bash
# The real Velarim.exe under Wine on a private X server: the window "Velarim" at 500x750, then a
# jump played with the mouse, from (1,3) over (2,3) into the empty centre, which must leave
# "Peças: 31" and "Boa!" on screen, then one played with the keyboard alone: Tab onto the board,
# the arrows to (2,1), Space, the arrows to (2,3), Space. The texts are compared with pictures of
# them in the folder given, taken from this program under Wine; with GRAVAR_ESPERADO=1 the test
# writes them anew.
# Usage: jogo_no_wine.sh Velarim.exe FOLDER
set -euo pipefail
exe=$1
esperado=$2
source "$(dirname "$0")/../support/wine.sh"
source "$(dirname "$0")/../support/cores_esperadas.sh"
pasta=$(mktemp -d)
trap 'encerrar_wine; rm -rf "$pasta"' EXIT
wine_pronto

"$WINE" "$exe" &
janela=$(esperar_janela Velarim 500x750 60) || { echo "FAIL: no 500x750 window \"Velarim\""; exit 1; }

read -r x y _ <<<"$(geometria_da_janela "$janela")"
tela() {
    import -window root -crop "500x750+$x+$y" +repage "$pasta/$1.png"
}
# Holes are 55 px apart; the centre of (0,3) is at (250,144) in the window.
centro() {
    echo $((250 + 55 * ($2 - 3))) $((144 + 55 * $1))
}
# The picture of the peg counter (its clock neighbour keeps changing) and the instruction line.
recortar() {
    convert "$pasta/$1.png" -crop 200x25+40+20 +repage "$pasta/$1-pecas.png"
    convert "$pasta/$1.png" -crop 500x30+0+60 +repage "$pasta/$1-instrucao.png"
}

# How many pixels of two pictures of one size differ by more than a tenth.
diferenca() {
    compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true
}
# Each case: picture | hole row | column | colour.
checar_casas() {
    local nome linha coluna esperada vista
    while read -r nome linha coluna esperada; do
        read -r cx cy <<<"$(centro "$linha" "$coluna")"
        vista=$(cor_do_pixel "$pasta/$nome.png" "$cx" "$cy")
        [[ "$vista" == "${esperada^^}" ]] ||
            falhar "$nome: hole ($linha,$coluna) is $vista, not $esperada"
    done
}
# Takes picture $1 again, for up to ten seconds, until each of its parts named on stdin (one
# "part expected-picture" a line) shows its expected picture: the paint that changed a hole goes
# on to the texts. Writing the pictures anew (GRAVAR_ESPERADO=1), there is none to wait for, and
# the paint is given a moment instead.
fotografar_quando() {
    local nome=$1 esperas parte modelo prontas
    esperas=$(cat)
    if [[ "${GRAVAR_ESPERADO:-}" == 1 ]]; then
        sleep 0.5
        tela "$nome"
        recortar "$nome"
        return
    fi
    for _ in $(seq 50); do
        tela "$nome"
        recortar "$nome"
        prontas=1
        while read -r parte modelo; do
            [[ "$(diferenca "$pasta/$parte.png" "$esperado/$modelo.png")" == 0 ]] || prontas=0
        done <<<"$esperas"
        ((prontas)) && return
        sleep 0.2
    done
}
# Each case: picture part | the expected picture | must match (sim) or must not (nao).
checar_textos() {
    local parte modelo deve n
    while read -r parte modelo deve; do
        if [[ "${GRAVAR_ESPERADO:-}" == 1 ]]; then
            [[ "$deve" == sim ]] && cp "$pasta/$parte.png" "$esperado/$modelo.png"
            continue
        fi
        n=$(diferenca "$pasta/$parte.png" "$esperado/$modelo.png")
        if [[ "$deve" == sim && "$n" != 0 ]]; then
            falhar "$parte differs from $modelo.png in $n pixels"
            cp "$pasta/$parte.png" "${TMPDIR:-/tmp}/velarim-$parte.png"
        elif [[ "$deve" == nao && "$n" == 0 ]]; then
            falhar "$parte shows what $modelo.png shows"
        fi
    done
}

# The first paint: the board appears.
read -r cx cy <<<"$(centro 1 3)"
for _ in $(seq 50); do
    tela antes
    [[ "$(cor_do_pixel "$pasta/antes.png" "$cx" "$cy")" == "$cor_peca" ]] && break
    sleep 0.2
done
fotografar_quando antes <<EOF2
antes-pecas pecas-32
EOF2
checar_casas <<EOF2
antes 1 3 $cor_peca
antes 2 3 $cor_peca
antes 3 3 $cor_vazia
EOF2
checar_textos <<EOF2
antes-pecas pecas-32 sim
antes-pecas pecas-31 nao
EOF2

# Waits up to ten seconds, taking picture $1, for hole ($2,$3) to show colour $4; else fails with
# what was done ($5).
esperar_cor() {
    local cx cy
    read -r cx cy <<<"$(centro "$2" "$3")"
    for _ in $(seq 50); do
        tela "$1"
        [[ "$(cor_do_pixel "$pasta/$1.png" "$cx" "$cy")" == "${4^^}" ]] && return
        sleep 0.2
    done
    falhar "after $5, hole ($2,$3) never turned $4"
}

# Clicks a hole, then waits for a hole to show a colour.
clicar() {
    local cx cy
    read -r cx cy <<<"$(centro "$1" "$2")"
    xdotool mousemove $((x + cx)) $((y + cy)) click 1
    # The pointer leaves, so no hole shows its hover colour.
    xdotool mousemove $((x + 5)) $((y + 740))
    esperar_cor depois "$3" "$4" "$5" "the click on ($1,$2)"
}
clicar 1 3 1 3 "$cor_selecionada" # the chosen peg turns yellow
clicar 3 3 3 3 "$cor_peca" # the peg lands in the centre
fotografar_quando depois <<EOF2
depois-pecas pecas-31
depois-instrucao boa
EOF2
checar_casas <<EOF2
depois 1 3 $cor_vazia
depois 2 3 $cor_vazia
depois 3 3 $cor_peca
EOF2
checar_textos <<EOF2
depois-pecas pecas-31 sim
depois-pecas pecas-32 nao
depois-instrucao boa sim
antes-instrucao boa nao
EOF2

[[ -n "${VELARIM_TELA_WINE:-}" ]] && cp "$pasta/depois.png" "$VELARIM_TELA_WINE"

# Keys go to the window with the keyboard focus, as the clicks above left it; then waits for a
# hole to show a colour.
teclar() {
    xdotool key --delay 100 "${@:4}"
    esperar_cor teclado "$1" "$2" "$3" "the keys ${*:4}"
}
xdotool windowfocus --sync "$janela" 2>/dev/null || true
teclar 2 1 "$cor_selecionada" Tab Down Down Left space  # Tab lands on (0,2); the peg at (2,1) is chosen
teclar 2 3 "$cor_peca" Right Right space         # it jumps over (2,2) into (2,3)
checar_casas <<EOF2
teclado 2 1 $cor_vazia
teclado 2 2 $cor_vazia
teclado 2 3 $cor_peca
teclado 0 2 $cor_peca
EOF2
echo "$falhas failed checks"
[[ $falhas -eq 0 ]]
