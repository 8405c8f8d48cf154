#!/usr/bin/env bash
# usage: scripts/repetir.sh [-n N] [PRESET]... [-- CTEST ARGUMENT...]
# The repeat run of the tests that start servers (label servidor: an X server, a compositor, a
# desktop, a screen reader or Wine), for whenever such a test or a helper of theirs changes. Each
# build named (default: those of default, asan and windows already built, as scripts/check.sh
# and scripts/windows.sh leave them) runs them N times (10), beside a CPU load of one busy loop
# per core and with one more parallel job than cores, as the loaded machine where a rare fault
# shows. Prints each test's passes out of N and the first failure's output of each that failed;
# exits 1 where any test failed once. The runs' files stay in build/repeticao. Arguments after
# -- go to ctest (-R, -E) to run some of them alone.
set -euo pipefail
cd "$(dirname "$0")/.."
rodadas=10
if [[ ${1:-} == -n ]]; then
    rodadas=$2
    shift 2
fi
presets=()
while (($# > 0)) && [[ $1 != -- ]]; do
    presets+=("$1")
    shift
done
[[ ${1:-} != -- ]] || shift
if ((${#presets[@]} == 0)); then
    for preset in default asan windows; do
        [[ ! -f build/$preset/CTestTestfile.cmake ]] || presets+=("$preset")
    done
fi
((${#presets[@]} > 0)) || { echo "repetir.sh: no build to run; run scripts/check.sh first" >&2; exit 1; }

saida=$PWD/build/repeticao
rm -rf "$saida"
mkdir -p "$saida"
carga=()
encerrar() {
    ((${#carga[@]} == 0)) || kill "${carga[@]}" 2>/dev/null || true
    [[ -z "${encerrar_wine_tambem:-}" ]] || encerrar_wine
}
trap encerrar EXIT
nucleos=$(nproc)
for _ in $(seq "$nucleos"); do
    bash -c 'while :; do :; done' &
    carga+=($!)
done

estado=0
for preset in "${presets[@]}"; do
    if [[ $preset == windows ]]; then
        # Wine's prefix and X server, as scripts/windows.sh gives its tests.
        source tests/support/wine.sh
        encerrar_wine_tambem=1
        xvfb_livre
        prefixo_wine "$PWD/build/windows/wine"
        "$wineserver" -p
    fi
    arquivos=()
    for rodada in $(seq "$rodadas"); do
        arquivo=$saida/$preset-$rodada.xml
        echo "repetir.sh: $preset, run $rodada of $rodadas"
        ctest --preset "$preset" -L '^servidor$' -j $((nucleos + 1)) --output-junit "$arquivo" \
            "$@" >"$saida/$preset-$rodada.log" 2>&1 || true
        arquivos+=("$arquivo")
    done
    echo "=== $preset: $rodadas runs beside $nucleos busy loops, $((nucleos + 1)) jobs ==="
    scripts/resultados_ctest.py contar "$rodadas" "${arquivos[@]}" || estado=1
done
exit "$estado"
