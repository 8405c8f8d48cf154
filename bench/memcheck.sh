#!/usr/bin/env bash
# A scripted whole game (offscreen) under valgrind's memcheck: fails on any memory error or
# any block definitely lost.  usage: bench/memcheck.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/default}
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=1 --num-callers=30 \
    "$build/bench/partida_roteirizada" 2>&1 |
    grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|Invalid|uninitialised' 
exit "${PIPESTATUS[0]}"
