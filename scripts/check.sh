#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test, optimised and under the
# address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build test run
cmake --workflow --preset default
cmake --workflow --preset asan
