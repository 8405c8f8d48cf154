# Sourced by the scripts and tests that need a real X server: a private Xvfb, its windows, their
# pixels, openbox with a desktop's bars, and the one way a failed check is reported.

# Reports a failed check and counts it in falhas. Where parar_na_falha is set the script ends
# there, with 1: later steps would only fail on what this one left.
falhas=${falhas:-0}
falhar() {
    echo "FAIL: $*"
    falhas=$((falhas + 1))
    if [[ -n "${parar_na_falha:-}" ]]; then exit 1; fi
}

# Starts Xvfb on a display nobody else uses (Xvfb picks a free one and reports it through
# -displayfd), 1100x1600 or the size given, waits until it answers, exports DISPLAY, and sets
# xvfb_pid for the caller to kill.
xvfb_livre() {
    local numero
    numero=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1:-1100x1600}x24" -nolisten tcp 3>"$numero" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ $(wc -l <"$numero") -ge 1 ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$numero")"
    rm -f "$numero"
    [[ "$DISPLAY" != ":" ]] || { echo "Xvfb did not start" >&2; return 1; }
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# The id of the top-level window with this title and size ("500x750"; "" for any), once it is
# mapped; waits up to ten seconds, or as many as the third argument says. awk reads the whole
# tree: leaving early would end xwininfo with SIGPIPE, which pipefail turns into a failure.
esperar_janela() {
    local id=""
    for _ in $(seq $((${3:-10} * 10))); do
        id=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\"" -v s=" $2" \
            'index($0, t) && index($0, s) && !achado {print $1; achado = 1}')
        [[ -n "$id" ]] && break
        sleep 0.1
    done
    [[ -n "$id" ]] || { echo "the window \"$1\" did not appear" >&2; return 1; }
    echo "$id"
}

# Left, top, width and height of a window on the screen.
geometria_da_janela() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

# The colour of one pixel of a picture, as #RRGGBB.
cor_do_pixel() {
    convert "$1" -format "#%[hex:p{$2,$3}]" info: | cut -c1-7 | tr a-f A-F
}

# openbox's margins stand in for a desktop's top bar ($1 px) and bottom panel ($2 px): openbox
# then reports the work area (_NET_WORKAREA) and the frame it draws (_NET_FRAME_EXTENTS), as
# desktops do. The caller sets pasta (a scratch folder). Once openbox runs, new bars take effect
# with openbox --reconfigure.
barras_do_openbox() {
    cat >"$pasta/openbox.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>$1</top><bottom>$2</bottom><left>0</left><right>0</right></margins>
</openbox_config>
EOF
}
# Starts openbox with those bars and waits for its work area; sets gerente for the caller to
# kill. What it says goes to $pasta/openbox.log.
openbox_com_barras() {
    barras_do_openbox "$1" "$2"
    openbox --sm-disable --config-file "$pasta/openbox.xml" >"$pasta/openbox.log" 2>&1 &
    gerente=$!
    for _ in $(seq 100); do
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= ' && break
        sleep 0.1
    done
}
