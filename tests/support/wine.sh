# Sourced by what runs Windows programs under Wine: its environment, a prefix made ready, Windows'
# display scale, a program run to its end, and ending it all. Wine draws on an X server, so this
# brings tests/support/x11.sh along.
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

WINE=${WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$WINE")/wineserver
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}
export WINEDEBUG=${WINEDEBUG:--all}

# Ends the script where one of the tools named after $1 (what to install) is missing.
exigir() {
    local onde=$1 ferramenta
    shift
    for ferramenta in "$@"; do
        command -v "$ferramenta" >/dev/null ||
            { echo "FAIL: $ferramenta is missing; $onde" >&2; exit 1; }
    done
}

# Makes the prefix in the folder $1 (a fresh scratch one when none is given) and waits until it
# is ready, so that nothing timed later pays for it. A prefix left without Windows' own DLLs
# (seen once on a loaded machine: every program then fails with c0000135) is made again, up to
# three times; after that it returns 1, saying why.
prefixo_temporario=""
prefixo_wine() {
    local tentativa saida
    if [[ -n "${1:-}" ]]; then
        export WINEPREFIX=$1
    else
        prefixo_temporario=$(mktemp -d "${TMPDIR:-/tmp}/velarim-wine.XXXXXX")
        export WINEPREFIX=$prefixo_temporario
    fi
    for tentativa in 1 2 3; do
        mkdir -p "$WINEPREFIX"
        saida=$("$WINE" wineboot -i 2>&1) || true
        timeout 120 "$wineserver" -w || true
        [[ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]] && return 0
        echo "Wine prefix $WINEPREFIX, try $tentativa of 3: no kernel32.dll after wineboot;" \
            "it said: $(tail -n 3 <<<"$saida")" >&2
        "$wineserver" -k 2>/dev/null || true
        timeout 10 "$wineserver" -w 2>/dev/null || true
        rm -rf "${WINEPREFIX:?}"/* "$WINEPREFIX"/.[!.]*
    done
    echo "the Wine prefix was not made" >&2
    return 1
}

# Windows' scale for the displays, as its settings write it: 96 is 100 %.
escala_do_windows() {
    local saida codigo=0
    saida=$("$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f 2>&1) ||
        codigo=$?
    ((codigo == 0)) || echo "Windows' scale $1: reg add exited $codigo: $saida" >&2
    return "$codigo"
}

# Runs a Windows program to its end and returns its exit code. Wine's helpers that it starts (the
# desktop, rpcss) outlive it by many seconds and would keep its output open, so a caller reading
# it would wait for them: the output goes through a file, shown once the program itself has ended.
rodar_no_wine() {
    local saida codigo=0
    saida=$(mktemp)
    "$WINE" "$@" >"$saida" 2>&1 || codigo=$?
    cat "$saida"
    rm -f "$saida"
    return "$codigo"
}

# What the tests of the game under Wine need: their tools, Xvfb of the size given, and a scratch
# prefix. The caller ends them with encerrar_wine.
wine_pronto() {
    exigir "install scripts/windows.sh's packages" "$WINE" Xvfb xwininfo xdotool import convert compare
    xvfb_livre "${1:-}"
    prefixo_wine
}

# Ends the prefix's processes and its server, then Xvfb, and removes a scratch prefix.
encerrar_wine() {
    if [[ -n "${WINEPREFIX:-}" ]]; then
        "$wineserver" -k 2>/dev/null || true
        timeout 10 "$wineserver" -w 2>/dev/null || true
        # Debian 13's Wine keeps the server's sockets in a folder of /tmp the prefix names.
        local soquetes
        soquetes=$(cat "$WINEPREFIX/wineserver" 2>/dev/null || true)
        if [[ "$soquetes" == wine-* ]]; then rm -rf "/tmp/$soquetes"; fi
    fi
    if [[ -n "${xvfb_pid:-}" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    if [[ -n "$prefixo_temporario" ]]; then rm -rf "$prefixo_temporario"; fi
}
