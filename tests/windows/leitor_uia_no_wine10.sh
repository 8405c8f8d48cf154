#!/usr/bin/env bash
# The real Velarim.exe as a Windows screen reader gets it, under Wine 10 (Wine 8 hangs on the
# first step into Qt's UI Automation tree), on a private X server, in a fresh Wine prefix:
# leitor_uia.exe reads every element of the window from outside the game, then presses the keys
# of the table below and says where the keyboard focus went after each. The 33 holes must be
# there as buttons with their names in reading order and the start board in their descriptions;
# each key must do what its row says; and the sentences the game hands readers (Wine only logs
# them) must be those of the table, in order.
# Usage: leitor_uia_no_wine10.sh Velarim.exe leitor_uia.exe
set -euo pipefail
export LC_ALL=C.UTF-8 # the names are compared, and escaped the way Wine logs them, by character
jogo=$(realpath "$1")
leitor=$(realpath "$2")
espera_tecla=10 # seconds a key has to show its effect; a key with none takes all of it

# The start board as the holes read, row by row from the top: o a peg, . the empty hole.
inicial=$(cat <<'FIM'
  ooo
  ooo
ooooooo
ooo.ooo
ooooooo
  ooo
  ooo
FIM
)
# The keys, from the start board with the window focused: Tab onto the first hole, where Up and
# Left stay put; the arrows down to the peg above the centre's, Space; the arrows into the empty
# centre, Space: a jump; then arrows over the new board, Shift+Tab and Tab. Each row: the key |
# what the reader must report (foco: the focus moved; estado: the focused hole changed; nada:
# neither) | the focused element's name | its description | the sentence the game hands readers
# ("-": none).
teclas=$(cat <<'FIM'
Tab       | foco   | Casa linha 1, coluna 3 | peça             | -
Up        | nada   | Casa linha 1, coluna 3 | peça             | -
Left      | nada   | Casa linha 1, coluna 3 | peça             | -
Right     | foco   | Casa linha 1, coluna 4 | peça             | -
Down      | foco   | Casa linha 2, coluna 4 | peça             | -
Space     | estado | Casa linha 2, coluna 4 | peça selecionada | Escolha o destino vazio. Casa linha 2, coluna 4, peça selecionada
Down      | foco   | Casa linha 3, coluna 4 | peça             | -
Down      | foco   | Casa linha 4, coluna 4 | vazia            | -
Space     | estado | Casa linha 4, coluna 4 | peça             | Boa! Peças: 31. Casa linha 4, coluna 4, peça
Up        | foco   | Casa linha 3, coluna 4 | vazia            | -
Left      | foco   | Casa linha 3, coluna 3 | peça             | -
Shift+Tab | foco   | Casa linha 3, coluna 2 | peça             | -
Tab       | foco   | Casa linha 3, coluna 3 | peça             | -
FIM
)

# The holes as the reader must list them, "name<TAB>description", in reading order.
mapfile -t casas < <(awk '{
    for (c = 1; c <= length($0); c++) {
        ch = substr($0, c, 1)
        if (ch != " ") printf "Casa linha %d, coluna %d\t%s\n", NR, c, ch == "o" ? "peça" : "vazia"
    }}' <<<"$inicial")
# The table's columns, the spaces around its bars dropped: the keys, what the reader must say
# after each (as it prints it: key, outcome, name, description by tabs), and the sentences.
linhas=$(sed -E 's/ *\| */|/g; s/ +$//' <<<"$teclas")
mapfile -t passos < <(cut -d'|' -f1 <<<"$linhas")
mapfile -t esperados < <(cut -d'|' -f1-4 <<<"$linhas" | tr '|' '\t')
mapfile -t frases < <(cut -d'|' -f5 <<<"$linhas" | grep -vxF -- -)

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
if [[ "$(printf '%s\n' "${lidas[@]}")" != "$(printf '%s\n' "${casas[@]}")" ]]; then
    falhar "the holes read as buttons are not the 33 of the start board in reading order:"
    diff <(printf '%s\n' "${casas[@]}") <(printf '%s\n' "${lidas[@]}") | sed 's/^/    /' || true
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
    [[ "${vistos[i]:-}" == "${esperados[i]}" ]] ||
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
