#!/usr/bin/env bash
# The real game, natively on Wayland, under the real KWin with the real Plasma panel. KWin runs
# windowed on a private Xvfb, so its output is a picture X tools can take and click; KWin itself,
# through its scripting, says where it put the window's frame (title bar included) and what the
# work area is. Each case checks that the frame lies inside the work area, that the window is
# 2 : 3, no larger than 500x750 and the largest that fits, that its holes have the size the
# window's factor gives them and a jump played with real clicks works, and that both buttons
# show whole. After a change of the output's scale, which Qt reports, the window must fit anew;
# when the panel grows, which nothing tells a Wayland client, what the window did is reported.
# Usage: plasma_wayland.sh velarim
set -euo pipefail

# One line per case: a name, then either "tela WxH S", a new session whose output is WxH logical
# pixels at scale S, or a change to the session of the line above: "escala S" for a new scale of
# its output, "painel H" for a panel H px high.
casos=(
    "1366x768      tela 1366x768 1"
    "painel_100    painel 100"
    "1920x1080@1.5 tela 1280x720 1.5"
    "escala_1.6    escala 1.6"
)

programa=$(realpath "$1")
aqui=$(dirname "$0")
source "$aqui/../../scripts/private-xvfb.sh"
source "$aqui/../support/casas_na_tela.sh"
source "$aqui/../support/encaixe.sh"
inicio=$SECONDS
pasta=$(mktemp -d)
xvfb_pid=""
sessao=0

falhas=0
falhar() {
    echo "FAIL: $*"
    falhas=$((falhas + 1))
}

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
trap 'encerrar; rm -rf "$pasta"' EXIT
trap 'exit 1' TERM INT

# Runs the command until it succeeds, for up to $1 seconds.
ate() {
    local prazo=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < prazo)) || return 1
        sleep 0.2
    done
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

# The game's client and frame and the work area KWin places it in, in logical pixels, rounded
# to whole ones (KWin's are fractional at some scales); jw is 0 while KWin shows no game window.
medir() {
    local linha
    perguntar_ao_kwin <<'EOF'
var todas = workspace.clientList();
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
    read -r fx fy fw fh cx cy cw ch ax ay aw ah <<<"$(awk '{
        for (i = 2; i <= NF; i++) printf "%.0f ", $i; print "" }' <<<"$linha")"
    jx=$cx jy=$cy jw=$cw jh=$ch
    fl=$((cx - fx)) ft=$((cy - fy)) fr=$((fx + fw - cx - cw)) fb=$((fy + fh - cy - ch))
}

descrever_area() {
    echo "output ${saida_w}x${saida_h} at scale $escala, work area ${aw}x${ah}+${ax}+${ay}"
}

# The window fits, and KWin drew its title bar, whose room the game had to leave.
conferir_encaixe() {
    esperar_encaixe "$1" || return 1
    ((ft > 0)) || { falhar "$1: KWin drew no title bar on the game: $(descrever)"; return 1; }
}

# --- the session ---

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
    export KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=plasma-0
    kwin_log=$pasta/kwin$sessao.log
    jogo_log=$pasta/jogo$sessao.log

    start_xvfb "$fisico"
    tela_x=$DISPLAY
    # The desktop and the game are Wayland clients only.
    unset DISPLAY

    dbus-daemon --session --nofork --print-address=3 3>"$pasta/barramento" 2>/dev/null &
    for _ in $(seq 50); do [[ -s "$pasta/barramento" ]] && break; sleep 0.1; done
    endereco=$(head -n 1 "$pasta/barramento")
    [[ -n "$endereco" ]] || { echo "D-Bus did not start"; exit 1; }
    export DBUS_SESSION_BUS_ADDRESS=$endereco

    # The installed kwin_wayland carries a file capability this sandbox will not grant; a plain
    # copy runs the same code without it.
    cp /usr/bin/kwin_wayland "$pasta/kwin_wayland"
    "$pasta/kwin_wayland" --x11-display "$tela_x" --width "$largura" --height "$altura" \
        --scale "$escala" --socket "$WAYLAND_DISPLAY" --no-lockscreen >"$kwin_log" 2>&1 &
    ate 20 scripting start >/dev/null 2>&1 || { echo "KWin did not start:"; cat "$kwin_log"; exit 1; }
    # KWin's output on the X screen, the window of its size (its title depends on the locale):
    # what it shows at logical (x, y) is at this corner plus (x, y) times the scale.
    read -r kx ky _ <<<"$(export DISPLAY=$tela_x; window_geometry "$(xwininfo -root -children |
        awk -v s=" $fisico+" 'index($0, s) && !achado {print $1; achado = 1}')")"
    [[ -n "$kx" ]] || { echo "KWin's window is not on the X screen"; exit 1; }

    /usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd >"$pasta/kactivitymanagerd.log" 2>&1 &
    plasmashell --no-respawn >"$pasta/plasmashell$sessao.log" 2>&1 &
    # The panel is up once KWin takes its room from the work area.
    ah=0 saida_h=0
    painel_de_pe() { medir_area && ((${ah%.*} < ${saida_h%.*})); }
    ate 30 painel_de_pe || { echo "no panel took its room: $(descrever_area)"; exit 1; }

    WAYLAND_DEBUG=client "$programa" >"$jogo_log" 2>&1 &
}

# --- on the screen ---

# Sets jx jy jw jh, the client on the X screen, from KWin's logical geometry.
no_ecra() {
    read -r jx jy jw jh <<<"$(awk -v x="$cx" -v y="$cy" -v w="$cw" -v h="$ch" -v e="$escala" \
        -v kx="$kx" -v ky="$ky" 'BEGIN {
        printf "%d %d %d %d\n", kx + x * e + 0.5, ky + y * e + 0.5, w * e + 0.5, h * e + 0.5 }')"
}

# The holes, the buttons, Reiniciar and a jump on the window as KWin last reported it; sets
# na_tela.
conferir_na_tela() {
    no_ecra
    export DISPLAY=$tela_x
    linhas=()
    conferir_conteudo
    if ((${#linhas[@]} == 7)) && reiniciar; then
        saltar_com_cliques
    fi
    unset DISPLAY
    na_tela="on screen ${jw}x${jh}+${jx}+${jy}, holes $(printf '%s ' "${linhas[@]#* }")px"
}

# What reached the game since line $1 of its protocol log: bounds its probe asked for, and
# configures of any of its toplevels.
avisos_desde() {
    local depois
    depois=$(tail -n "+$1" "$jogo_log")
    echo "$(grep -c 'configure_bounds(' <<<"$depois" || true) bounds and" \
        "$(grep -cE 'xdg_toplevel@[0-9]+\.configure\(' <<<"$depois" || true) configures"
}

# --- the cases ---

for caso in "${casos[@]}"; do
    comeco=$SECONDS
    read -r nome tipo valor nova_escala <<<"$caso"
    case $tipo in
    tela)
        abrir "$valor" "$nova_escala"
        conferir_encaixe "$nome" || continue
        ;;
    escala)
        saida=$(kscreen-doctor -o 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' |
            awk '$1 == "Output:" && !achada {print $3; achada = 1}' || true)
        esperado=$(awk -v w="$saida_w" -v antes="$escala" -v e="$valor" 'BEGIN {printf "%d", w * antes / e + 0.5}')
        linha=$(($(wc -l <"$jogo_log") + 1))
        kscreen-doctor "output.$saida.scale.$valor" >/dev/null 2>&1 ||
            falhar "$nome: kscreen-doctor could not set the scale of $saida to $valor"
        escala=$valor
        # KWin works the logical size out in floating point: 1199.99998 is 1200.
        largura_certa() {
            medir_area && awk -v w="$saida_w" -v e="$esperado" 'BEGIN {exit !(w > e - 0.01 && w < e + 0.01)}'
        }
        ate 10 largura_certa || falhar "$nome: the output is not $esperado wide: $(descrever_area)"
        # Plasma lays its panel out anew on the changed output; the game follows the screen.
        sleep 1
        conferir_encaixe "$nome" || { echo "  the game got $(avisos_desde "$linha")"; continue; }
        ;;
    painel)
        medir || true
        antes="${cw}x${ch}"
        area_antes=$ah
        linha=$(($(wc -l <"$jogo_log") + 1))
        dbus-send --session --print-reply --dest=org.kde.plasmashell /PlasmaShell \
            org.kde.PlasmaShell.evaluateScript "string:panels()[0].height = $valor" >/dev/null
        area_menor() { medir_area && awk -v a="$ah" -v b="$area_antes" 'BEGIN {exit !(a < b)}'; }
        ate 10 area_menor || true
        if ! awk -v a="$ah" -v s="$saida_h" -v p="$valor" 'BEGIN {exit !(a == s - p)}'; then
            falhar "$nome: the panel did not grow to $valor px: $(descrever_area)"
            continue
        fi
        # Nothing on Wayland tells a client that the work area changed: the game is given time
        # to show whether it learns anyway, and only if it takes another size must it fit. KWin
        # itself may move the window into the smaller area.
        sleep 2
        medir || true
        if [[ "${cw}x${ch}" == "$antes" ]]; then
            echo "$nome: not followed, the game got $(avisos_desde "$linha"); $(descrever) ($((SECONDS - comeco)) s)"
            continue
        fi
        conferir_encaixe "$nome" || continue
        ;;
    esac
    conferir_na_tela
    echo "  $(descrever_area); $na_tela ($((SECONDS - comeco)) s)"
done

tempo=$((SECONDS - inicio))
if ((falhas > 0)); then
    echo "$falhas failed checks in ${tempo} s; what the game asked and was told:"
    grep -E 'configure_bounds|bind\(.*xdg_wm_base|set_(min|max)_size' "$pasta"/jogo*.log |
        sed "s|^$pasta/||" || true
    exit 1
fi
echo "0 failed checks in ${tempo} s"
