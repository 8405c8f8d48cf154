#!/usr/bin/env bash
# The real game, natively on Wayland, under the real KWin with the real Plasma panel
# (tests/support/sessao_plasma.sh), where KWin says where it put the window's frame and what the
# work area is. Each case checks that the frame lies inside the work area, that the window is
# 2 : 3, no larger than 500x750 and the largest that fits, that its holes have the size the
# window's factor gives them and a jump played with real clicks works, and that both buttons
# show whole. After a change of the output's scale, which Qt reports, the window must fit anew.
# Usage: plasma_wayland.sh velarim
set -euo pipefail

# One line per case: a name, then either "tela WxH S", a new session whose output is WxH logical
# pixels at scale S, or a change to the session of the line above: "escala S" for a new scale of
# its output.
casos=(
    "1366x768      tela 1366x768 1"
    "1920x1080@1.5 tela 1280x720 1.5"
    "escala_1.6    escala 1.6"
    "2560x1600@2   tela 1280x800 2"
)

programa=$(realpath "$1")
aqui=$(dirname "$0")
source "$aqui/../support/x11.sh"
source "$aqui/../support/casas_na_tela.sh"
source "$aqui/../support/encaixe.sh"
source "$aqui/../support/sessao_plasma.sh"
inicio=$SECONDS
pasta=$(mktemp -d)

trap 'encerrar; rm -rf "$pasta"' EXIT
trap 'exit 1' TERM INT

# The window fits, and KWin drew its title bar, whose room the game had to leave.
conferir_encaixe() {
    esperar_encaixe "$1" || return 1
    ((ft > 0)) || { falhar "$1: KWin drew no title bar on the game: $(descrever)"; return 1; }
}

# The holes, the buttons, Reiniciar and a jump on the window as KWin last reported it; sets
# na_tela.
conferir_na_tela() {
    no_ecra
    export DISPLAY=$tela_x
    linhas=()
    conferir_conteudo
    if ((${#linhas[@]} == 7)) && reiniciar; then
        saltar_com_cliques
    fi
    unset DISPLAY
    na_tela="on screen ${jw}x${jh}+${jx}+${jy}, holes $(printf '%s ' "${linhas[@]#* }")px"
}

# What reached the game's toplevels since line $1 of its protocol log: Qt's, and the one the game
# asks for the bounds with, on a connection of its own.
avisos_desde() {
    local depois
    depois=$(tail -n "+$1" "$jogo_log")
    echo "$(grep -c 'configure_bounds(' <<<"$depois" || true) bounds and" \
        "$(grep -cE 'xdg_toplevel[@#][0-9]+\.configure\(' <<<"$depois" || true) configures"
}

# --- the cases ---

for caso in "${casos[@]}"; do
    comeco=$SECONDS
    read -r nome tipo valor nova_escala <<<"$caso"
    case $tipo in
    tela)
        abrir "$valor" "$nova_escala"
        conferir_encaixe "$nome" || continue
        ;;
    escala)
        saida=$(saida_kscreen)
        esperado=$(awk -v w="$saida_w" -v antes="$escala" -v e="$valor" 'BEGIN {printf "%d", w * antes / e + 0.5}')
        linha=$(($(wc -l <"$jogo_log") + 1))
        kscreen-doctor "output.$saida.scale.$valor" >/dev/null 2>&1 ||
            falhar "$nome: kscreen-doctor could not set the scale of $saida to $valor"
        escala=$valor
        # KWin works the logical size out in floating point: 1199.99998 is 1200.
        largura_certa() {
            medir_area && awk -v w="$saida_w" -v e="$esperado" 'BEGIN {exit !(w > e - 0.01 && w < e + 0.01)}'
        }
        ate 10 largura_certa || falhar "$nome: the output is not $esperado wide: $(descrever_area)"
        # Plasma lays its panel out anew on the changed output; the game follows the screen.
        ate 20 painel_refeito ||
            falhar "$nome: the panel was not laid out anew on the output: $(descrever_area); ${painel:-no panel}"
        conferir_encaixe "$nome" || { echo "  the game got $(avisos_desde "$linha")"; continue; }
        ;;
    esac
    conferir_na_tela
    echo "  $(descrever_area); $na_tela ($((SECONDS - comeco)) s)"
done

tempo=$((SECONDS - inicio))
if ((falhas > 0)); then
    echo "$falhas failed checks in ${tempo} s; what the game asked and was told:"
    grep -E 'configure_bounds|bind\(.*xdg_wm_base|set_(min|max)_size' "$pasta"/jogo*.log |
        sed "s|^$pasta/||" || true
    exit 1
fi
echo "0 failed checks in ${tempo} s"
