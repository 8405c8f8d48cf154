#!/usr/bin/env bash
# The real Velarim.exe as a Windows screen reader gets it, under Wine 10 (Wine 8 hangs on the
# first step into Qt's UI Automation tree), on a private X server, in a fresh Wine prefix:
# leitor_uia.exe reads every element of the window from outside the game, then presses the keys
# given and says where the keyboard focus went after each. The 33 holes must be there as buttons
# with their names in reading order and the start board in their descriptions; each key must
# move the focus, or change the focused hole, as the game's rules say; and each sentence the
# game hands readers (Wine only logs them) must be the one those rules say.
# Usage: leitor_uia_no_wine10.sh Velarim.exe leitor_uia.exe [KEY...]
#   KEY: Tab, Shift+Tab, Up, Down, Left, Right, Space. By default: Tab onto the board, Up against
#   its edge, arrows to (2,4), Space, arrows to the centre, Space (the jump), Left, Shift+Tab, Tab.
set -euo pipefail
export LC_ALL=C.UTF-8 # the names are compared, and escaped the way Wine logs them, by character
jogo=$(realpath "$1")
leitor=$(realpath "$2")
shift 2
if [[ $# -gt 0 ]]; then
    passos=("$@")
else
    passos=(Tab Up Down Right Space Down Down Space Left Shift+Tab Tab)
fi
espera_tecla=10 # seconds a key has to show its effect; a key with none takes all of it

source "$(dirname "$0")/../support/wine.sh"
exigir "apt-get install wine64 xvfb x11-utils" "$WINE" Xvfb xwininfo xdpyinfo timeout
versao=$("$WINE" --version)
[[ "$versao" =~ ^wine-([0-9]+) && ${BASH_REMATCH[1]} -ge 10 ]] ||
    { echo "FAIL: $versao; this needs Wine 10 or later" >&2; exit 1; }

inicio=$SECONDS
pasta=$(mktemp -d "${TMPDIR:-/tmp}/velarim-uia.XXXXXX")
# With TMPDIR set, Debian 13's Wine aborts ("free(): invalid pointer") in every process but the
# first of a prefix, wineserver -k included.
unset TMPDIR
trap 'encerrar_wine; rm -rf "$pasta"' EXIT
trap 'exit 130' INT TERM

# The board's holes in reading order, and the rest of the keyboard's round after them.
casas=()
for l in 1 2 3 4 5 6 7; do
    for c in 1 2 3 4 5 6 7; do
        if ((l >= 3 && l <= 5 || c >= 3 && c <= 5)); then casas+=("$l,$c"); fi
    done
done
ciclo=("${casas[@]}" Reiniciar '$ Doação')
declare -A tabuleiro indice
for i in "${!ciclo[@]}"; do indice[${ciclo[i]}]=$i; done
for casa in "${casas[@]}"; do tabuleiro[$casa]=peça; done
tabuleiro[4,4]=vazia
inicial=()
for casa in "${casas[@]}"; do inicial+=("Casa linha ${casa%,*}, coluna ${casa#*,}	${tabuleiro[$casa]}"); done
nome() {
    if [[ "$1" == *,* ]]; then echo "Casa linha ${1%,*}, coluna ${1#*,}"; else echo "$1"; fi
}
descricao() {
    if [[ "$1" != *,* ]]; then echo "*" # not the board's: any
    elif [[ "$1" == "$selecionada" ]]; then echo "peça selecionada"
    else echo "${tabuleiro[$1]}"; fi
}
# The text as Wine's debug log prints it: printable ASCII as it is, anything else as \xxxx.
como_wine_loga() {
    local texto=$1 saida="" ch i
    for ((i = 0; i < ${#texto}; i++)); do
        ch=${texto:i:1}
        case "$ch" in
            \\ | \") saida+="\\$ch" ;;
            [\ -~]) saida+=$ch ;;
            *) printf -v ch '\\%04x' "'$ch"; saida+=$ch ;;
        esac
    done
    echo "$saida"
}

# What each key must do, by the game's rules, from the start board with the window focused:
# the outcome the reader must report (foco, estado or nada) and the focused element's name and
# description after it; and the sentences the game must hand readers, in order.
foco=-1
selecionada=""
esperados=()
frases=()
for tecla in "${passos[@]}"; do
    atual=""
    ((foco >= 0)) && atual=${ciclo[foco]}
    desfecho=foco
    case "$tecla" in
        Tab) foco=$(((foco + 1) % ${#ciclo[@]})) ;;
        Shift+Tab) foco=$((((foco < 0 ? 0 : foco) + ${#ciclo[@]} - 1) % ${#ciclo[@]})) ;;
        Up | Down | Left | Right)
            [[ "$atual" == *,* ]] ||
                { echo "usage: an arrow key needs the focus on a hole: ${passos[*]}" >&2; exit 2; }
            l=${atual%,*} c=${atual#*,}
            case "$tecla" in
                Up) l=$((l - 1)) ;; Down) l=$((l + 1)) ;; Left) c=$((c - 1)) ;; Right) c=$((c + 1)) ;;
            esac
            if [[ -n "${tabuleiro[$l,$c]:-}" ]]; then foco=${indice[$l,$c]}; else desfecho=nada; fi
            ;;
        Space)
            [[ "$atual" == *,* ]] ||
                { echo "usage: only Space on a hole is checked: ${passos[*]}" >&2; exit 2; }
            antes=$(descricao "$atual")
            if [[ "${tabuleiro[$atual]}" == peça ]]; then
                selecionada=$atual
                frases+=("Escolha o destino vazio. $(nome "$atual"), peça selecionada")
            elif [[ -n "$selecionada" ]]; then
                l=${atual%,*} c=${atual#*,} ls=${selecionada%,*} cs=${selecionada#*,}
                meio="$(((l + ls) / 2)),$(((c + cs) / 2))"
                if (((l - ls) * (c - cs) == 0 && ((l - ls) ** 2 + (c - cs) ** 2) == 4)) &&
                    [[ "${tabuleiro[$meio]}" == peça ]]; then
                    tabuleiro[$selecionada]=vazia tabuleiro[$meio]=vazia tabuleiro[$atual]=peça
                    selecionada=""
                    pecas=0
                    for casa in "${casas[@]}"; do [[ "${tabuleiro[$casa]}" == peça ]] && pecas=$((pecas + 1)); done
                    frases+=("Boa! Peças: $pecas. $(nome "$atual"), peça")
                else
                    frases+=("Movimento inválido! $(nome "$atual"), vazia")
                fi
            fi
            if [[ "$(descricao "$atual")" == "$antes" ]]; then desfecho=nada; else desfecho=estado; fi
            ;;
        *) echo "usage: unknown key $tecla" >&2; exit 2 ;;
    esac
    esperados+=("$tecla	$desfecho	$(nome "${ciclo[foco]}")	$(descricao "${ciclo[foco]}")")
done

xvfb_livre
prefixo_wine "$pasta/prefixo"
echo "# Wine prefix ready after $((SECONDS - inicio)) s"

# Wine's notification call only logs what it was handed; the log is where the sentences are.
WINEDEBUG=-all,fixme+uiautomation "$WINE" "$jogo" 2>"$pasta/jogo.log" &
esperar_janela Velarim 500x750 60 >/dev/null || { echo "FAIL: no 500x750 window \"Velarim\""; exit 1; }

limite=$((120 + ${#passos[@]} * (espera_tecla + 10)))
estado=0
# In the background, so that a signal to this script ends the run at once.
timeout -k 5 "$limite" "$WINE" "$leitor" --espera-tecla="$espera_tecla" "${passos[@]}" \
    >"$pasta/leitor.txt" 2>"$pasta/leitor.err" &
wait $! || estado=$?
tr -d '\r' <"$pasta/leitor.txt"
cat "$pasta/leitor.err" >&2

((estado == 0)) || falhar "leitor_uia.exe exited with $estado (124: killed after $limite s)"

# The buttons, in the tree's order: the holes among them as the board reads, and the other two.
mapfile -t botoes < <(tr -d '\r' <"$pasta/leitor.txt" | awk -F'\t' '$1 == "elemento" && $2 == 50000')
mapfile -t lidas < <(printf '%s\n' "${botoes[@]}" | awk -F'\t' '$3 ~ /^Casa / {print $3 "\t" $4}')
if [[ "$(printf '%s\n' "${lidas[@]}")" != "$(printf '%s\n' "${inicial[@]}")" ]]; then
    falhar "the holes read as buttons are not the 33 of the start board in reading order:"
    diff <(printf '%s\n' "${inicial[@]}") <(printf '%s\n' "${lidas[@]}") | sed 's/^/    /' || true
fi
casas_lidas=$(tr -d '\r' <"$pasta/leitor.txt" | awk -F'\t' '$1 == "elemento" && $3 ~ /^Casa /' | wc -l)
((casas_lidas == 33)) || falhar "$casas_lidas elements named as holes, not 33 (some not buttons?)"
for outro in Reiniciar '$ Doação'; do
    printf '%s\n' "${botoes[@]}" | awk -F'\t' -v n="$outro" '$3 == n {achou = 1} END {exit !achou}' ||
        falhar "no button \"$outro\""
done
((${#botoes[@]} == 35)) || falhar "${#botoes[@]} buttons, not the 33 holes and 2 others"

# Each key: what the reader said after it.
mapfile -t vistos < <(tr -d '\r' <"$pasta/leitor.txt" | awk -F'\t' '$1 == "passo" {print $2 "\t" $3 "\t" $4 "\t" $5}')
for i in "${!esperados[@]}"; do
    # shellcheck disable=SC2053 # a pattern: "*" stands for any description
    [[ "${vistos[i]:-}" == ${esperados[i]} ]] ||
        falhar "key $((i + 1)) (${passos[i]}): expected \"${esperados[i]//	/ | }\", read \"${vistos[i]:-nothing}\""
done

# The sentences, as Wine's notification call logged them.
grep -a 'UiaRaiseNotificationEvent' "$pasta/jogo.log" | tr -d '\r' | sed 's/^/# /' || true
mapfile -t logadas < <(grep -a 'UiaRaiseNotificationEvent' "$pasta/jogo.log" | sed -n 's/^[^"]*L"\(\([^"\\]\|\\.\)*\)".*/\1/p')
if ((${#frases[@]} > 0 && ${#logadas[@]} == 0)); then
    falhar "Wine logged no notification at all (does this Wine still log UiaRaiseNotificationEvent?)"
fi
previstas=()
for frase in "${frases[@]}"; do previstas+=("$(como_wine_loga "$frase")"); done
if [[ "$(printf '%s\n' "${logadas[@]}")" != "$(printf '%s\n' "${previstas[@]}")" ]]; then
    falhar "the sentences handed to readers are not those the keys call for:"
    diff <(printf '%s\n' "${previstas[@]}") <(printf '%s\n' "${logadas[@]}") | sed 's/^/    /' || true
fi

echo "# $((SECONDS - inicio)) s in all"
echo "$falhas failed checks"
((falhas == 0))
