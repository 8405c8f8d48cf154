#!/bin/sh
# Runs a Windows program under Wine for ctest. Wine's helpers that the program starts (the
# desktop, rpcss) outlive it by many seconds and would keep its output open, so ctest would wait
# for them: the output goes through a file, shown once the program itself has ended.
saida=$(mktemp)
"${WINE:-/usr/lib/wine/wine64}" "$@" >"$saida" 2>&1
codigo=$?
cat "$saida"
rm -f "$saida"
exit $codigo
