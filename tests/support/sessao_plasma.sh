# Sourced by what runs the real game under the real KWin with the real Plasma panel, natively
# on Wayland: KWin runs windowed on a private Xvfb, so its output is a picture X tools can take
# and click, and through its scripting it says where it put the window's frame (title bar
# included) and what the work area is. The caller sets pasta (a scratch folder) and programa
# (the game) and calls encerrar when it is done.
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

xvfb_pid=""
sessao=0
# Plasma's major version, that of its KWin.
plasma=$(dpkg-query -W -f='${Version}' kwin-wayland 2>/dev/null || true)
plasma=${plasma#*:}
plasma=${plasma%%.*}

# Everything a session starts carries its runtime folder in its environment, also what D-Bus
# activates and what plasmashell leaves running on its own: that mark finds them all.
encerrar() {
    local pid marcados="" vivos=""
    for pid in $(grep -lzxF "XDG_RUNTIME_DIR=$pasta/execucao" /proc/[0-9]*/environ 2>/dev/null |
        cut -d/ -f3) $xvfb_pid; do
        [[ $pid == "$$" || $pid == "$BASHPID" ]] || marcados+="${marcados:+,}$pid"
    done
    if [[ -n "$marcados" ]]; then
        kill ${marcados//,/ } 2>/dev/null || true
        # A second to shut down; kioslave5 would take three.
        for _ in $(seq 10); do
            vivos=$(ps -o pid=,stat= -p "$marcados" | awk '$2 !~ /^Z/ {print $1}' || true)
            [[ -z "$vivos" ]] && break
            sleep 0.1
        done
        if [[ -n "$vivos" ]]; then kill -KILL $vivos 2>/dev/null || true; fi
    fi
    wait 2>/dev/null || true
    xvfb_pid=""
}
# Runs the command until it succeeds, for up to $1 seconds; with "--enquanto PID" first, gives
# up as soon as that process has exited.
ate() {
    local vivo=""
    if [[ $1 == --enquanto ]]; then
        vivo=$2
        shift 2
    fi
    local prazo=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < prazo)) || return 1
        [[ -z "$vivo" ]] || kill -0 "$vivo" 2>/dev/null || return 1
        sleep 0.2
    done
}
# Why a wait for the process $1 ended without success: it exited, or $2 seconds passed.
por_que() {
    if kill -0 "$1" 2>/dev/null; then echo "nothing in $2 s"; else echo "it exited"; fi
}

# --- what KWin says ---

scripting() {
    local metodo=$1
    shift
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting "org.kde.kwin.Scripting.$metodo" "$@"
}

# Runs a KWin script read from stdin and sets kwin_disse to the lines it printed, ROTULO in it
# standing for a mark of this run: KWin prints them to its own log, among those of earlier runs.
consultas=0
perguntar_ao_kwin() {
    local marca="velarim-$((++consultas))" roteiro="$pasta/consulta.js"
    sed "s/ROTULO/$marca/g" >"$roteiro"
    scripting loadScript "string:$roteiro" "string:$marca" >/dev/null
    scripting start >/dev/null
    for _ in $(seq 40); do
        grep -qF "js: $marca fim" "$kwin_log" && break
        sleep 0.05
    done
    kwin_disse=$(grep -F "js: $marca " "$kwin_log" | sed "s/.*js: $marca //" || true)
    scripting unloadScript "string:$marca" >/dev/null || true
}

# The output and its work area, in logical pixels.
medir_area() {
    perguntar_ao_kwin <<'EOF'
var tela = workspace.activeScreen, mesa = workspace.currentDesktop;
var a = workspace.clientArea(KWin.PlacementArea, tela, mesa);
var s = workspace.clientArea(KWin.FullScreenArea, tela, mesa);
print("ROTULO area " + [a.x, a.y, a.width, a.height, s.width, s.height].join(" "));
print("ROTULO fim");
EOF
    read -r _ ax ay aw ah saida_w saida_h <<<"$(grep '^area ' <<<"$kwin_disse")" || return 1
}

# The panel laid out on the output as it is now: wholly on it, as is the work area. After a change
# of scale plasmashell lays the panel out anew a moment after the output changed; until then it
# lies where the old output had it, past the new one's edge. Plasma 5's panel spans the output's
# bottom, Plasma 6's floats above it: only their place on the output is common to both.
painel_refeito() {
    perguntar_ao_kwin <<'EOF'
var todas = workspace.windowList ? workspace.windowList() : workspace.clientList();
var tela = workspace.activeScreen, mesa = workspace.currentDesktop;
var a = workspace.clientArea(KWin.PlacementArea, tela, mesa);
var s = workspace.clientArea(KWin.FullScreenArea, tela, mesa);
for (var i = 0; i < todas.length; i++) {
    var p = todas[i].frameGeometry;
    if (todas[i].dock)
        print("ROTULO painel " + [p.x, p.y, p.width, p.height, a.x, a.y, a.width, a.height,
            s.width, s.height].join(" "));
}
print("ROTULO fim");
EOF
    painel=$(grep '^painel ' <<<"$kwin_disse" || true)
    # KWin snaps the panel to device pixels, fractions of a logical one.
    awk '{
        px = $2; py = $3; pw = $4; ph = $5; ax = $6; ay = $7; aw = $8; ah = $9; sw = $10; sh = $11
        if (px > -1 && py > -1 && px + pw < sw + 1 && py + ph < sh + 1 &&
            ax > -1 && ay > -1 && ax + aw < sw + 1 && ay + ah < sh + 1 && ah < sh) achado = 1
    } END {exit !achado}' <<<"$painel"
}

# The game's client and frame and the work area KWin places it in, in logical pixels, rounded
# to whole ones; jw is 0 while KWin shows no game window. At a fractional scale KWin 6 snaps the
# client and its borders to device pixels, fractions of a logical one: the frame is rounded out
# to every pixel it touches, so that a border hanging a device pixel over the panel counts.
medir() {
    local linha
    perguntar_ao_kwin <<'EOF'
// KWin 6 calls its windows' list windowList.
var todas = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < todas.length; i++) {
    var j = todas[i];
    if (j.resourceClass != "br.velarim.Velarim") continue;
    var f = j.frameGeometry, c = j.bufferGeometry;
    var a = workspace.clientArea(KWin.PlacementArea, j);
    print("ROTULO jogo " + [f.x, f.y, f.width, f.height, c.x, c.y, c.width, c.height,
        a.x, a.y, a.width, a.height].join(" "));
}
print("ROTULO fim");
EOF
    linha=$(grep '^jogo ' <<<"$kwin_disse" | head -n 1 || true)
    [[ -n "$linha" ]] || linha="jogo 0 0 0 0 0 0 0 0 0 0 0 0"
    # KWin's floats may miss a whole pixel by a hair (1199.99998).
    read -r fx fy fw fh cx cy cw ch ax ay aw ah <<<"$(awk '
        function piso(v) { return v < 0 ? -int(-v + 0.99) : int(v + 0.01) }
        function teto(v) { return -piso(-v) }
        {
            e = piso($2); c = piso($3); d = teto($2 + $4); b = teto($3 + $5)
            printf "%d %d %d %d ", e, c, d - e, b - c
            for (i = 6; i <= NF; i++) printf "%.0f ", $i
            print ""
        }' <<<"$linha")"
    folga=1
    jx=$cx jy=$cy jw=$cw jh=$ch
    fl=$((cx - fx)) ft=$((cy - fy)) fr=$((fx + fw - cx - cw)) fb=$((fy + fh - cy - ch))
}

# The name kscreen-doctor knows the output by.
saida_kscreen() {
    kscreen-doctor -o 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' |
        awk '$1 == "Output:" && !achada {print $3; achada = 1}' || true
}

descrever_area() {
    echo "output ${saida_w}x${saida_h} at scale $escala, work area ${aw}x${ah}+${ax}+${ay}"
}

# A fresh desktop: its own home and D-Bus, KWin drawing WxH logical pixels at scale $2 into a
# window on its own Xvfb, plasmashell with its default layout, and the game.
abrir() {
    local largura=${1%x*} altura=${1#*x} endereco fisico
    escala=$2
    fisico=$(awk -v l="$largura" -v a="$altura" -v e="$escala" \
        'BEGIN {printf "%dx%d", l * e + 0.5, a * e + 0.5}')
    encerrar
    sessao=$((sessao + 1))
    rm -rf "$pasta/casa" "$pasta/execucao"
    mkdir -p "$pasta/casa"
    mkdir -m 700 "$pasta/execucao"
    export HOME=$pasta/casa XDG_CONFIG_HOME=$pasta/casa/.config XDG_DATA_HOME=$pasta/casa/.local/share
    export XDG_CACHE_HOME=$pasta/casa/.cache XDG_STATE_HOME=$pasta/casa/.local/state
    export XDG_RUNTIME_DIR=$pasta/execucao XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
    export KDE_FULL_SESSION=true KDE_SESSION_VERSION=$plasma QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=plasma-0
    kwin_log=$pasta/kwin$sessao.log
    jogo_log=$pasta/jogo$sessao.log

    xvfb_livre "$fisico"
    tela_x=$DISPLAY
    # The desktop and the game are Wayland clients only.
    unset DISPLAY

    : >"$pasta/barramento"
    dbus-daemon --session --nofork --print-address=3 3>"$pasta/barramento" 2>"$pasta/dbus.log" &
    dbus=$!
    ate --enquanto "$dbus" 10 test -s "$pasta/barramento" ||
        { echo "D-Bus gave no address ($(por_que "$dbus" 10)): $(cat "$pasta/dbus.log")"; exit 1; }
    endereco=$(head -n 1 "$pasta/barramento")
    export DBUS_SESSION_BUS_ADDRESS=$endereco

    # The installed kwin_wayland carries a file capability this sandbox will not grant; a plain
    # copy runs the same code without it.
    cp /usr/bin/kwin_wayland "$pasta/kwin_wayland"
    "$pasta/kwin_wayland" --x11-display "$tela_x" --width "$largura" --height "$altura" \
        --scale "$escala" --socket "$WAYLAND_DISPLAY" --no-lockscreen >"$kwin_log" 2>&1 &
    kwin=$!
    ate --enquanto "$kwin" 20 scripting start >/dev/null 2>&1 ||
        { echo "KWin did not start ($(por_que "$kwin" 20)):"; cat "$kwin_log"; exit 1; }
    # KWin 6 makes its window --scale times the size, but gives the output a scale of its own
    # choosing.
    if ((plasma >= 6)); then
        kscreen-doctor "output.$(saida_kscreen).scale.$escala" >/dev/null 2>&1 ||
            { echo "kscreen-doctor could not set the scale to $escala"; exit 1; }
        largura_logica() {
            medir_area && awk -v w="$saida_w" -v l="$largura" 'BEGIN {exit !(w > l - 0.01 && w < l + 0.01)}'
        }
        ate 10 largura_logica || { echo "KWin did not take the scale $escala: $(descrever_area)"; exit 1; }
    fi
    # KWin's output on the X screen, the window of its size (its title depends on the locale):
    # what it shows at logical (x, y) is at this corner plus (x, y) times the scale.
    read -r kx ky _ <<<"$(export DISPLAY=$tela_x; geometria_da_janela "$(xwininfo -root -children |
        awk -v s=" $fisico+" 'index($0, s) && !achado {print $1; achado = 1}')")"
    [[ -n "$kx" ]] || { echo "KWin's window is not on the X screen"; exit 1; }

    /usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd >"$pasta/kactivitymanagerd.log" 2>&1 &
    plasmashell --no-respawn >"$pasta/plasmashell$sessao.log" 2>&1 &
    shell=$!
    # The panel is up once KWin takes its room from the work area.
    ah=0 saida_h=0
    painel_de_pe() { medir_area && ((${ah%.*} < ${saida_h%.*})); }
    # plasmashell loads its whole layout first: half a minute and more on a loaded machine.
    ate --enquanto "$shell" 60 painel_de_pe || {
        echo "no panel took its room ($(por_que "$shell" 60)): $(descrever_area)"
        tail -n 20 "$pasta/plasmashell$sessao.log"
        exit 1
    }

    WAYLAND_DEBUG=client "$programa" >"$jogo_log" 2>&1 &
}

# Sets jx jy jw jh, the client on the X screen, from KWin's logical geometry.
no_ecra() {
    read -r jx jy jw jh <<<"$(awk -v x="$cx" -v y="$cy" -v w="$cw" -v h="$ch" -v e="$escala" \
        -v kx="$kx" -v ky="$ky" 'BEGIN {
        printf "%d %d %d %d\n", kx + x * e + 0.5, ky + y * e + 0.5, w * e + 0.5, h * e + 0.5 }')"
}

