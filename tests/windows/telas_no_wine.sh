#!/usr/bin/env bash
# The real Velarim.exe under Wine on a 1920x1080 screen. At Windows' 150 % (LogPixels 144) the
# full window would be 750x1125 pixels, taller than the screen: it must lie on the screen, at
# 2 : 3, and a jump played with real clicks must work on its smaller holes. At 100 % (96) it is
# exactly 500x750.
# Usage: telas_no_wine.sh Velarim.exe
set -euo pipefail
exe=$1
source "$(dirname "$0")/../support/wine.sh"
source "$(dirname "$0")/../support/casas_na_tela.sh"
pasta=$(mktemp -d)
trap 'encerrar_wine; rm -rf "$pasta"' EXIT
wine_pronto 1920x1080

medir() {
    read -r jx jy jw jh <<<"$(geometria_da_janela "$janela")"
}
# Waits for the window to hold still.
esperar_parada() {
    local antes=""
    for _ in $(seq 50); do
        medir
        [[ "$jx $jy $jw $jh" == "$antes" ]] && return
        antes="$jx $jy $jw $jh"
        sleep 0.3
    done
}

escala_do_windows 144
"$wineserver" -w
"$WINE" "$exe" &
janela=$(esperar_janela Velarim "" 60) || { echo "FAIL: no window \"Velarim\""; exit 1; }
esperar_parada
echo "150 %: window ${jw}x${jh}+${jx}+${jy} on 1920x1080"
((jx >= 0 && jy >= 0 && jx + jw <= 1920 && jy + jh <= 1080)) ||
    falhar "at 150 % the window ${jw}x${jh}+${jx}+${jy} runs off the 1920x1080 screen"
# Logical sizes of 2 : 3 become whole device pixels at 150 %, give or take one.
diferenca_23=$((jw * 3 - jh * 2))
((diferenca_23 >= -3 && diferenca_23 <= 3)) || falhar "at 150 % the window is ${jw}x${jh}, not 2 : 3"
achar_casas || exit 1
conferir_diametros $(((45 * jw + 250) / 500))
saltar_com_cliques

"$wineserver" -k
escala_do_windows 96
"$wineserver" -w
"$WINE" "$exe" &
janela=$(esperar_janela Velarim 500x750 60) || falhar "at 100 % there is no 500x750 window"

if ((falhas > 0)); then
    echo "$falhas failed checks"
    exit 1
fi
echo "0 failed checks"
