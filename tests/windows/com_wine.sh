# Sourced by the tests that run Windows programs under Wine on a private X server. Sets WINE,
# starts Xvfb (scripts/private-xvfb.sh; TELA_WINE, if set, is its size), and on exit ends what
# it started: the Wine prefix's processes, Xvfb, and a scratch prefix if the test made one.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-xvfb.sh"

WINE=${WINE:-/usr/lib/wine/wine64}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}
export WINEDEBUG=${WINEDEBUG:--all}
for ferramenta in "$WINE" Xvfb xwininfo xdotool import convert compare; do
    command -v "$ferramenta" >/dev/null ||
        { echo "FAIL: $ferramenta is missing; install scripts/windows.sh's packages" >&2; exit 1; }
done

xvfb_pid=""
prefixo_temporario=""
encerrar() {
    "$(dirname "$WINE")/wineserver" -k 2>/dev/null || true
    if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    if [[ -n "$prefixo_temporario" ]]; then rm -rf "$prefixo_temporario"; fi
}
trap encerrar EXIT
start_xvfb "${TELA_WINE:-}"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A fresh Wine prefix of the test's own, made ready before anything is timed.
prefixo_novo() {
    prefixo_temporario=$(mktemp -d "${TMPDIR:-/tmp}/velarim-wine.XXXXXX")
    export WINEPREFIX=$prefixo_temporario
    "$WINE" wineboot -i >/dev/null 2>&1
    "$(dirname "$WINE")/wineserver" -w
}

# The colour of one pixel of an image, as #rrggbb.
cor() {
    convert "$1" -format "#%[hex:p{$2,$3}]" info: | cut -c1-7 | tr A-F a-f
}

# How many pixels of two images of one size differ by more than a tenth.
diferenca() {
    compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true
}
