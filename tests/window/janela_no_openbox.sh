#!/usr/bin/env bash
# The real game on X11 under a real window manager, openbox, whose margins stand in for a
# desktop's top bar and bottom panel; openbox then reports the work area (_NET_WORKAREA) and the
# frame it draws (_NET_FRAME_EXTENTS), as desktops do.
#  - 1366x768 with a 32 px bar and a 40 px panel: the window, frame included, lies inside the
#    work area, is 2 : 3, is the largest that fits, and a jump played with real clicks works on
#    its smaller holes. The bars then grow, and go again (once openbox shows it): each time
#    the window fits anew, never past 500x750, with its holes and buttons laid out anew. A peg
#    selected before the bars grow is still shown selected after, and the next click jumps
#    from it.
#  - 1920x1080 with no bars: the window is exactly 500x750. Moved partly off the screen, as a
#    player may leave it, then minimised and restored, it comes back where it was.
# Usage: janela_no_openbox.sh velarim
set -euo pipefail
programa=$1
source "$(dirname "$0")/../support/x11.sh"
source "$(dirname "$0")/../support/casas_na_tela.sh"
source "$(dirname "$0")/../support/encaixe_no_x11.sh"
pasta=$(mktemp -d)
xvfb_pid=""
gerente=""
jogo=""
encerrar() {
    for pid in $jogo $gerente $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    jogo=""
    gerente=""
    xvfb_pid=""
}
trap 'encerrar; rm -rf "$pasta"' EXIT

# A screen of the given size, openbox on it with bars of $2 (top) and $3 (bottom) px, and the
# game; sets janela to the game's window.
abrir() {
    xvfb_livre "$1"
    openbox_com_barras "$2" "$3"
    QT_QPA_PLATFORM=xcb "$programa" >"$pasta/jogo.log" 2>&1 &
    jogo=$!
    janela=$(esperar_janela Velarim "" 20)
}

# Waits up to 10 s for the window's ICCCM state ($1: Normal, Iconic).
esperar_estado() {
    local prazo=$((SECONDS + 10))
    until xprop -id "$janela" WM_STATE 2>/dev/null | grep -q "window state: $1"; do
        ((SECONDS < prazo)) || return 1
        sleep 0.1
    done
}

# --- 1366x768 with a top bar and a panel ---
abrir 1366x768 32 40
esperar_encaixe "bars 32 and 40" || true
((jw < 500)) || falhar "the window did not shrink: $(descrever)"
menor=$jh

# The holes, found on screen, are 45 px shrunk by the window's factor, both buttons are inside
# the window, and a jump played with real clicks works on the holes.
conferir_conteudo
saltar_com_cliques

# The bars grow: the window shrinks to fit; they go: it grows, up to what the screen allows.
# A peg is selected first, to be jumped from, (2,1) over (2,2), once the window has refitted.
clicar_casa 2 1
afastar_ponteiro
esperar_cores "after selecting (2,1)" "2 1 $cor_selecionada"
mudar_barras 120 80 || falhar "the bars did not grow"
esperar_encaixe "bars 120 and 80" || true
((jh < menor)) || falhar "the window did not shrink when the bars grew: $(descrever)"
conferir_conteudo
esperar_cores "after the refit" "2 1 $cor_selecionada|2 2 $cor_peca|2 3 $cor_vazia"
clicar_casa 2 3
afastar_ponteiro
esperar_cores "after the jump from the selection" "2 1 $cor_vazia|2 2 $cor_vazia|2 3 $cor_peca"
mudar_barras 0 0 || falhar "the bars did not go"
esperar_encaixe "no bars" || true
((jh > menor)) || falhar "the window did not grow when the bars went: $(descrever)"
conferir_conteudo
encerrar

# --- 1920x1080, no bars: the full size ---
abrir 1920x1080 0 0
esperar_encaixe "1920x1080" || true
[[ "${jw}x${jh}" == 500x750 ]] || falhar "on 1920x1080 the window is ${jw}x${jh}, not 500x750"
conferir_conteudo

# Partly off the screen: (1, 2) and (1, 3) are still on it, to be clicked.
xdotool windowmove "$janela" 1600 500
prazo=$((SECONDS + 10))
until medir && ((jx >= 1500 && jy >= 400)); do
    ((SECONDS < prazo)) || { falhar "openbox did not move the window: $(descrever)"; break; }
    sleep 0.1
done
deixada="$jx $jy"
xdotool windowminimize "$janela"
esperar_estado Iconic || falhar "openbox did not minimise the window"
xdotool windowactivate "$janela"
esperar_estado Normal || falhar "openbox did not restore the window"
# Two clicks played, and painted, after the restore: the game has handled its showing again,
# and any place it would take since.
medir
clicar_casa 1 3
afastar_ponteiro
esperar_cores "after the restore" "1 3 $cor_selecionada"
clicar_casa 1 2
afastar_ponteiro
esperar_cores "after the restore" "1 2 $cor_selecionada|1 3 $cor_peca"
medir
[[ "$jx $jy" == "$deixada" ]] ||
    falhar "the restore moved the window from $deixada to $jx $jy: $(descrever)"

if ((falhas > 0)); then
    echo "$falhas failed checks; openbox said:"
    cat "$pasta/openbox.log"
    exit 1
fi
echo "0 failed checks"
