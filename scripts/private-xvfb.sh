# Sourced by scripts and tests that need a real X server. start_xvfb starts Xvfb on a display
# nobody else uses (Xvfb picks a free one and reports it through -displayfd), 1100x1600 or the
# size given, exports DISPLAY, and sets xvfb_pid for the caller to kill. wait_for_window waits for a window to be mapped.
start_xvfb() {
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
}

# The id of the top-level window with this title and size ("500x750"; "" for any), once it is
# mapped; waits up to ten seconds, or as many as the third argument says. awk reads the whole
# tree: leaving early would end xwininfo with SIGPIPE, which pipefail turns into a failure.
wait_for_window() {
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
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
