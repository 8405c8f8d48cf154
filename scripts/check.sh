#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test, optimised and under the
# address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build test run
# Every test package is installed above: a test left out for a missing program is an error here.
export VELARIM_EXIGIR_TESTES=ON
# The default and asan workflows, with the test step through testar.sh, which under CI names a
# test that fails once and then passes instead of letting it end the run.
for preset in default asan; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    scripts/testar.sh "$preset"
done
