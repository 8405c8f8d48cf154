#!/usr/bin/env bash
# usage: scripts/testar.sh PRESET [CTEST ARGUMENT]...
# Runs a build's tests, ctest --preset PRESET. Where CI=true (as CI runs .ci/run), a test that
# starts a server (the label servidor: an X server, a compositor, a desktop, a screen reader or
# Wine) and fails may run once more; one that then passes is printed as
# "INTERMITTENT: <name>" with its first failure's output. That is a fault to find and mend, not a
# pass: it only keeps one rare failure from throwing the whole run away. Any other test's failure,
# and a labelled test failing twice, fails the run. Elsewhere a failure fails at once.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
resultados=$PWD/build/$preset/Testing/velarim
mkdir -p "$resultados"
# A list left by an earlier run must not be taken for this one's.
rm -f "build/$preset/Testing/Temporary/LastTestsFailed.log" "$resultados"/*.xml
ctest --preset "$preset" --output-junit "$resultados/primeira.xml" "$@" && exit 0
[[ ${CI:-} == true ]] || exit 1

falhos=()
while IFS=: read -r _ nome; do
    falhos+=("$nome")
done < <(cat "build/$preset/Testing/Temporary/LastTestsFailed.log" 2>/dev/null)
mapfile -t rotulados < <(ctest --preset "$preset" -N -L '^servidor$' "$@" |
    sed -n 's/^ *Test *#[0-9]*: //p')
for nome in "${falhos[@]}"; do
    if [[ " ${rotulados[*]} " != *" $nome "* ]]; then
        echo "testar.sh: $nome failed, and it starts no server: no second run" >&2
        exit 1
    fi
done
((${#falhos[@]} > 0)) || exit 1

echo "testar.sh: running again, once, the tests that start servers and failed: ${falhos[*]}"
nomes=$(printf '%s\n' "${falhos[@]}" | sed 's/[][\\.^$*+?(){}|]/\\&/g' | paste -sd '|')
ctest --preset "$preset" --output-junit "$resultados/segunda.xml" -R "^($nomes)\$" "$@" || exit 1
for nome in "${falhos[@]}"; do
    echo "INTERMITTENT: $nome"
    scripts/resultados_ctest.py saida "$resultados/primeira.xml" "$nome" | sed 's/^/    /'
done
