#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest, in the prefix and settings CMakePresets.json's
# windows preset gives it, and returns its exit code.
#
# Wine's server gives a process whose last thread has ended about half a second to leave, then
# ends it with SIGKILL: on a loaded machine a test program still tearing down its Unix side is
# ended so, its exit code lost, after everything it had to say. So each run also writes gtest's
# report (written whole before the program ends), and a program ended by SIGKILL is judged by
# it: a report that is whole and without a failure or an error passes. Anything else keeps the
# exit code the program had.
source "$(dirname "$0")/../tests/support/wine.sh"
relatorio=$(mktemp "${TMPDIR:-/tmp}/velarim-gtest.XXXXXX.xml")
trap 'rm -f "$relatorio"' EXIT
: >"$relatorio"
# The report's path as the program sees it: Wine's Z: drive is the Unix root.
export GTEST_OUTPUT="xml:Z:${relatorio//\//\\}"
codigo=0
rodar_no_wine "$@" || codigo=$?
if ((codigo == 128 + 9)); then
    # A run's report counts its failures and errors on its first element; a listing's has
    # neither. The program writes Windows' line ends.
    raiz=$(tr -d '\r' <"$relatorio" | grep -m 1 '<testsuites ' || true)
    if [[ $raiz == *' tests="'* && $raiz != *' failures="'[1-9]* && $raiz != *' errors="'[1-9]* ]] &&
        tr -d '\r' <"$relatorio" | grep -qx '</testsuites>'; then
        echo "wine-de-teste.sh: Wine ended the program with SIGKILL once its last thread had" \
            "ended; its own report is whole and without a failure, so it passed"
        codigo=0
    else
        echo "wine-de-teste.sh: Wine ended the program with SIGKILL and it left no whole," \
            "passing report"
    fi
fi
exit "$codigo"
