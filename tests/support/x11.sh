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
# xvfb_pid for the caller to kill. Returns 1, saying why, where no server answers after three
# tries, each on a display Xvfb picks anew.
# -noreset: otherwise the server resets when its last client leaves and drops, with the rest, a
# client that connected in that moment, so the program a script starts right after a check
# (openbox after xdpyinfo, the game after openbox's check) could find no display.
xvfb_livre() {
    local tamanho=${1:-1100x1600} tentativa numero registro resposta
    numero=$(mktemp)
    registro=$(mktemp)
    for tentativa in 1 2 3; do
        : >"$numero"
        Xvfb -displayfd 3 -screen 0 "${tamanho}x24" -nolisten tcp -noreset \
            3>"$numero" 2>"$registro" &
        xvfb_pid=$!
        if resposta=$(xvfb_respondendo "$xvfb_pid" "$numero"); then
            rm -f "$numero" "$registro"
            export DISPLAY=$resposta
            return 0
        fi
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        echo "Xvfb $tamanho, try $tentativa of 3: $resposta; it said: $(tail -n 3 "$registro")" >&2
    done
    rm -f "$numero" "$registro"
    xvfb_pid=""
    echo "Xvfb did not start" >&2
    return 1
}
# Prints the display the Xvfb of pid $1 wrote to the file $2 once a client is served there;
# otherwise prints why not and returns 1, as soon as Xvfb exits or after 20 s for the number
# (the keyboard map alone may take seconds on a loaded machine) and 10 s for the answer.
# Whether Xvfb lives is asked before the file is read, and the file read once more once it is
# gone: a server may write its number and exit between any two steps.
xvfb_respondendo() {
    local pid=$1 numero=$2 prazo=$((SECONDS + 20)) tela vivo
    while :; do
        vivo=1
        kill -0 "$pid" 2>/dev/null || vivo=0
        [[ $(wc -l <"$numero") -ge 1 ]] && break
        ((vivo)) || { echo "it exited before naming a display"; return 1; }
        ((SECONDS < prazo)) || { echo "it named no display in 20 s"; return 1; }
        sleep 0.1
    done
    tela=":$(head -n 1 "$numero")"
    prazo=$((SECONDS + 10))
    until DISPLAY=$tela xdpyinfo >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "it exited after naming $tela"; return 1; }
        ((SECONDS < prazo)) || { echo "it named $tela, where no server answered in 10 s"; return 1; }
        sleep 0.1
    done
    echo "$tela"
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
# desktops do. The caller sets pasta (a scratch folder). Once openbox runs, mudar_barras gives it
# new ones. No animation when a window is minimised or restored: openbox marks a restored window
# Normal at once and then slides it from its icon to its place, where a test would measure it
# on the way.
barras_do_openbox() {
    cat >"$pasta/openbox.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>$1</top><bottom>$2</bottom><left>0</left><right>0</right></margins>
  <theme><animateIconify>no</animateIconify></theme>
</openbox_config>
EOF
}
# Starts openbox with those bars and waits for its work area; sets gerente for the caller to
# kill. What it says goes to $pasta/openbox.log, shown with the reason where it returns 1: when
# openbox exits, or shows no work area in 10 s.
openbox_com_barras() {
    local prazo=$((SECONDS + 10))
    barras_do_openbox "$1" "$2"
    openbox --sm-disable --config-file "$pasta/openbox.xml" >"$pasta/openbox.log" 2>&1 &
    gerente=$!
    until xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= '; do
        if ! kill -0 "$gerente" 2>/dev/null; then
            echo "openbox exited on $DISPLAY: $(cat "$pasta/openbox.log")" >&2
            return 1
        fi
        if ((SECONDS >= prazo)); then
            echo "openbox set no work area on $DISPLAY in 10 s: $(cat "$pasta/openbox.log")" >&2
            return 1
        fi
        sleep 0.1
    done
}

# The work area openbox publishes, "x y width height", or nothing while there is none.
area_de_trabalho() {
    xprop -root _NET_WORKAREA 2>/dev/null | awk -F' = ' 'NF == 2 {gsub(/,/, ""); split($2, a, " ");
        print a[1], a[2], a[3], a[4]}'
}
# New bars on the running openbox: returns once openbox publishes the work area they leave, the
# screen less $1 px at the top and $2 px at the bottom; 1, saying what it shows, after 10 s.
mudar_barras() {
    local altura area prazo=$((SECONDS + 10))
    altura=$(xwininfo -root | awk '/Height:/ {print $NF}')
    barras_do_openbox "$1" "$2"
    openbox --reconfigure
    until area=$(area_de_trabalho) && [[ $area =~ ^[0-9]+\ ([0-9]+)\ [0-9]+\ ([0-9]+)$ ]] &&
        ((BASH_REMATCH[1] == $1 && BASH_REMATCH[2] == altura - $1 - $2)); do
        if ((SECONDS >= prazo)); then
            echo "openbox did not publish the work area of bars $1 and $2 in 10 s: ${area:-none}" >&2
            return 1
        fi
        sleep 0.1
    done
}
