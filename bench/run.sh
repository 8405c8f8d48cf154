#!/usr/bin/env bash
# Every figure of docs/performance.md, measured on this machine: in-process benchmarks,
# start-up and memory against an empty Qt 6 window, idle cost, and memcheck.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build test run bench
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null

echo "== in-process costs (offscreen, median of 10 repetitions)"
build/default/bench/velarim_bench --benchmark_repetitions=10 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '^(Benchmark|BM_.*_median|-)'
echo "== restart and jump with the AT-SPI bridge active (private desktop)"
/usr/bin/python3 bench/medir_com_leitor.py build/default
echo "== start-up and memory (Xvfb)"
python3 bench/medir_arranque.py build/default 20
echo "== instructions to the first paint (callgrind, Xvfb)"
python3 bench/instrucoes_arranque.py build/default 8
echo "== idle (Xvfb)"
python3 bench/medir_ocioso.py build/default 10
echo "== keys for a whole winning game, Tab only and with the arrows (offscreen)"
build/default/bench/teclas_da_partida 2>/dev/null
echo "== memcheck of a scripted whole game"
bench/memcheck.sh build/default
