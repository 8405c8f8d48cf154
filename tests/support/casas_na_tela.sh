# Sourced by the tests that play the real window from outside, on an X server, whatever size
# the window took: the holes are found on a picture of it by their colours. The caller sets
# pasta (a scratch folder) and jx jy jw jh (the window's client area on screen).
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"
source "$(dirname "${BASH_SOURCE[0]}")/cores_esperadas.sh"

# A picture of the window.
tela() {
    import -window root -crop "${jw}x${jh}+${jx}+${jy}" +repage "$pasta/$1.png"
}

# The pointer off the holes and buttons, so none shows its hover colour.
afastar_ponteiro() {
    xdotool mousemove $((jx + 3)) $((jy + jh - 3))
}

# The centre and length of each run of hole colour at least 10 px long along one line of a
# picture: a column at x = $3 (y) or a row at y = $3 (x).
centros() {
    local recorte
    [[ $2 == y ]] && recorte="1x${jh}+$3+0" || recorte="${jw}x1+0+$3"
    convert "$pasta/$1.png" -crop "$recorte" +repage -depth 8 txt:- |
        awk -v eixo="$2" -v peca="$cor_peca" -v vazia="$cor_vazia" 'BEGIN {inicio = -1} NR > 1 {
            split($1, p, /[,:]/); pos = (eixo == "y") ? p[2] : p[1]
            casa = ($3 == peca || $3 == vazia)
            if (casa && inicio < 0) inicio = pos
            if (!casa && inicio >= 0) {
                if (pos - inicio >= 10) print int((inicio + pos - 1) / 2), pos - inicio
                inicio = -1
            }
        }'
}

# The colours that cover most of picture $1, for a failure's message: what was there instead.
cores_principais() {
    convert "$pasta/$1.png" -alpha off -depth 8 -format %c histogram:info: 2>/dev/null |
        sort -rn | head -n 3 | awk '{printf "%s%s %s px", (NR > 1 ? ", " : ""), $3, $1}' |
        tr -d :
}

# Waits up to 30 s (a desktop's compositor on a loaded machine can take seconds to show a paint)
# for the board, then sets linhas and colunas: each row's and column's centre and its holes'
# diameter, read down the middle column and across the middle row.
achar_casas() {
    local y3 prazo=$((SECONDS + 30))
    linhas=()
    while :; do
        tela casas
        mapfile -t linhas < <(centros casas y $((jw / 2)))
        ((${#linhas[@]} != 7 && SECONDS < prazo)) || break
        sleep 0.2
    done
    ((${#linhas[@]} == 7)) || {
        falhar "the middle column shows ${#linhas[@]} holes, not 7; the picture is mostly $(cores_principais casas)"
        return 1
    }
    read -r y3 _ <<<"${linhas[3]}"
    mapfile -t colunas < <(centros casas x "$y3")
    ((${#colunas[@]} == 7)) || { falhar "the middle row shows ${#colunas[@]} holes, not 7"; return 1; }
}

centro() {
    local cx cy
    read -r cx _ <<<"${colunas[$2]}"
    read -r cy _ <<<"${linhas[$1]}"
    echo "$cx $cy"
}

# Every hole found is $1 px across, give or take a pixel of antialiasing; with "--calado" as
# $2, only returns whether so.
conferir_diametros() {
    local run lado
    for run in "${linhas[@]}" "${colunas[@]}"; do
        read -r _ lado <<<"$run"
        ((lado >= $1 - 2 && lado <= $1 + 1)) && continue
        [[ ${2:-} == --calado ]] && return 1
        falhar "a hole is $lado px across, not $1"
    done
}

# A real click on the hole at row $1, column $2, where the last achar_casas found it.
clicar_casa() {
    local cx cy
    read -r cx cy <<<"$(centro "$1" "$2")"
    xdotool mousemove $((jx + cx)) $((jy + cy)) click 1
    sleep 0.3
}

# The opening jump with real clicks, (1,3) over (2,3) into the empty centre, and what the
# holes of column 3 then show.
saltar_com_cliques() {
    clicar_casa 1 3
    clicar_casa 3 3
    afastar_ponteiro
    esperar_cores "after the jump" "1 3 $cor_vazia|2 3 $cor_vazia|3 3 $cor_peca|4 3 $cor_peca"
}

# Waits up to 30 s for the holes named in $2 ("row column colour|...") to show those colours; $1
# says when, for the failure.
esperar_cores() {
    local casa r c cx cy visto prazo=$((SECONDS + 30))
    while ((SECONDS < prazo)); do
        tela cores
        visto=""
        while IFS=' ' read -r r c _; do
            read -r cx cy <<<"$(centro "$r" "$c")"
            visto+="${visto:+|}$r $c $(cor_do_pixel "$pasta/cores.png" "$cx" "$cy")"
        done < <(tr '|' '\n' <<<"$2")
        [[ "$visto" == "$2" ]] && return
        sleep 0.2
    done
    falhar "$1 the holes show $visto, not $2"
    return 1
}

# Where a colour lies on the picture $1: "w h x y" of the box around it, w 0 where it is not.
caixa_da_cor() {
    local caixa
    caixa=$(convert "$pasta/$1.png" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
        -format "%@" info: 2>/dev/null || true)
    if [[ $caixa =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] &&
        ((BASH_REMATCH[1] > 1 && BASH_REMATCH[2] > 1)); then
        echo "${BASH_REMATCH[*]:1}"
    else
        echo "0 0 0 0"
    fi
}

# Both buttons, "Reiniciar" (red) and "$ Doação" (amber), lie wholly inside the window, and
# each colour covers its button's 140x45 scaled by the window's width and no more, clear of the
# window's edges. Widgets laid out for a larger window than the one they are in run off its
# bottom; slivers of a button's old place left by a repaint make its colour reach past it. A
# desktop's compositor on a loaded machine may still show the paint before a fit: the picture is
# taken again, for up to 30 s, until both buttons are right, and the last one's fault is told.
conferir_botoes() {
    local prazo=$((SECONDS + 30)) erro
    while :; do
        tela botoes
        erro=$(erro_dos_botoes)
        [[ -n $erro ]] || return 0
        ((SECONDS < prazo)) || break
        sleep 0.5
    done
    falhar "$erro"
}

# What is wrong with the buttons on the last picture of them, if anything, in one line.
erro_dos_botoes() {
    local cor w h x y largura altura erros=()
    largura=$(((140 * jw + 250) / 500)) altura=$(((45 * jw + 250) / 500))
    for cor in "#E74C3C" "#B37700"; do
        read -r w h x y <<<"$(caixa_da_cor botoes "$cor")"
        if ((w == 0)); then
            erros+=("no button of colour $cor on screen")
        elif ! ((x > 0 && y > 0 && x + w < jw && y + h < jh)); then
            erros+=("the $cor button, ${w}x${h}+${x}+${y}, is not wholly inside the ${jw}x${jh} window")
        elif ((w < largura - 3 || w > largura + 2 || h < altura - 3 || h > altura + 2)); then
            erros+=("the $cor colour covers ${w}x${h}+${x}+${y}, not a ${largura}x${altura} button")
        fi
    done
    ((${#erros[@]} == 0)) || (IFS=';' && echo "${erros[*]}" | sed 's/;/; /g')
}

# Reiniciar, clicked where the last picture of the buttons shows it, sets the board back to its
# opening: after a change of screen the board still shows the jump played before, and the jump
# checked next would prove nothing on it.
reiniciar() {
    local w h x y
    read -r w h x y <<<"$(caixa_da_cor botoes "#E74C3C")"
    ((w > 0)) || { falhar "no Reiniciar button to click"; return 1; }
    xdotool mousemove $((jx + x + w / 2)) $((jy + y + h / 2)) click 1
    afastar_ponteiro
    esperar_cores "after Reiniciar" "1 3 $cor_peca|2 3 $cor_peca|3 3 $cor_vazia"
}

# What the window holds at its present size: the holes at 45 px times its factor, and both
# buttons inside it. Run after every fit, so widgets left at an older size are caught.
conferir_conteudo() {
    afastar_ponteiro
    achar_casas || return 0
    conferir_diametros $(((45 * jw + 250) / 500))
    conferir_botoes
}
