#!/usr/bin/env bash
# The real game on the real GNOME Shell, headless and natively on Wayland. GNOME keeps a 32 px
# top bar; a Wayland client learns the room left only from the bounds the shell offers its new
# windows, and Qt draws the game's frame itself there (a title bar and a thin border), so the
# whole frame must fit. Each line of the table is a case, checked once the window holds still:
#  - the frame inside the work area, the client 2 : 3 and no larger than 500x750, and one step
#    larger (+2, +3) would not fit: the largest window that does;
#  - the holes, found on screen, are 45 px scaled by the window's width (in the screen's logical
#    pixels), and a jump played with the clicks of a pointer shows on them;
#  - both buttons lie wholly inside the client.
# On a HiDPI laptop screen at GNOME's default whole scale, with a monitor beside it, also: a jump
# by a finger on a touchscreen, after which no hole keeps the pointer's hover colour; the window
# sent to the other screen and back by keys (its size judged against the work area of the screen
# that holds it) and dragged there and back (its whole frame judged). The same finger's jump is
# played on the game as an X11 client of the shell's Xwayland, where a touchscreen is an
# XInput 2 device.
# The shell runs JavaScript and takes pictures for D-Bus callers only once the extension in
# gnome/ lets it.
# Usage: gnome_wayland.sh velarim
set -euo pipefail

# monitor     scale  how the case starts: a new shell and game (shell), the scale changed under
#                    the running game (escala: it must take the size that fits, and fit once the
#                    player drags it inside, since GNOME keeps its old place), or the game
#                    started anew (jogo); or a new shell that allows whole scales only, as GNOME
#                    is by default (inteira), on a HiDPI laptop screen and a monitor beside it
#                    ("+"), the game opened on the laptop's, where after the checks a finger
#                    plays a jump on a touchscreen and the window goes to the other screen and
#                    back, by keys and by a drag; or the game started anew on X11 (x11), where
#                    a finger plays a jump
casos=(
    "1366x768     1     shell"
    "1366x768     1     x11"
    "1920x1080    1     shell"
    "1920x1080    1.5   escala"
    "1920x1080    1.5   jogo"
    "1920x1080    1     escala"
    "2560x1600+2048x1152  2  inteira"
)

programa=$(realpath "$1")
raiz=$(dirname "$(realpath "$0")")
source "$raiz/../support/casas_na_tela.sh"
source "$raiz/../support/encaixe.sh"
source "$raiz/../support/sessao_privada.sh"
pasta=$(mktemp -d)
extensao=velarim-teste@velarim.br
versao=$(gnome-shell --version | awk '{print $3}')
# Qt's own frame around the client on GNOME, which draws none for Wayland clients.
barra=30
borda=3

jogo=""
shell=""
encerrar_jogo() {
    if [[ -n "$jogo" ]]; then
        kill "$jogo" 2>/dev/null || true
        wait "$jogo" 2>/dev/null || true
    fi
    jogo=""
}
encerrar() {
    encerrar_jogo
    if [[ -n "$shell" ]]; then
        kill "$shell" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$shell" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$shell" 2>/dev/null || true
        wait "$shell" 2>/dev/null || true
    fi
    shell=""
    # The buses fork away from this script; they carry the session's mark.
    [[ -z "${XDG_RUNTIME_DIR:-}" ]] || encerrar_marcados "$XDG_RUNTIME_DIR"
}
trap 'encerrar; rm -rf "$pasta"' EXIT
trap 'exit 1' INT TERM HUP

# A new GNOME Shell on virtual monitors of $1 ("WxH", or "WxH+WxH" for two), in a home, runtime
# folder and buses of its own; with "inteira" as $2, whole scales only; with "x11", with an
# Xwayland for X11 clients, which the others go without. It has no system services to speak to;
# a bus where none answers is enough for it to start.
abrir_shell() {
    local nome n=0 monitor monitores=() recursos="'scale-monitor-framebuffer'" x11=--no-x11
    [[ ${2:-} != inteira ]] || recursos=""
    # Xwayland's sockets go in /tmp/.X11-unix, which a desktop's boot makes open to all; in a bare
    # root, the shell would make it itself, closed to others, and then refuse it.
    if [[ ${2:-} == x11 ]]; then
        x11=""
        [[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix
    fi
    for monitor in ${1//+/ }; do monitores+=(--virtual-monitor "$monitor"); done
    sessao=$(mktemp -d "$pasta/shell.XXX")
    export HOME=$sessao/casa XDG_RUNTIME_DIR=$sessao/execucao
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
    export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings" "$XDG_DATA_HOME/gnome-shell/extensions/$extensao"
    cp "$raiz/gnome/metadata.json" "$XDG_DATA_HOME/gnome-shell/extensions/$extensao/"
    # GNOME 45 and later load extensions only as modules.
    if ((${versao%%.*} >= 45)); then
        cp "$raiz/gnome/extension-45.js" "$XDG_DATA_HOME/gnome-shell/extensions/$extensao/extension.js"
    else
        cp "$raiz/gnome/extension.js" "$XDG_DATA_HOME/gnome-shell/extensions/$extensao/"
    fi
    # Settings in a file of the home: no dconf service, and none of the machine's own. Fractional
    # scales are still experimental in GNOME 43; allowing them changes nothing at scale 1, and
    # without them GNOME lays its screens out in device pixels (see estagio below). The
    # first-login tour would hold the pointer and keyboard.
    export GSETTINGS_BACKEND=keyfile
    cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<EOF
[org/gnome/shell]
enabled-extensions=['$extensao']
welcome-dialog-last-shown-version='$versao'

[org/gnome/desktop/interface]
enable-animations=false

[org/gnome/mutter]
experimental-features=@as [$recursos]
EOF
    DBUS_SESSION_BUS_ADDRESS=$(barramento_privado "$XDG_RUNTIME_DIR")
    DBUS_SYSTEM_BUS_ADDRESS=$(barramento_privado "$XDG_RUNTIME_DIR")
    export DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS
    while [[ -e "$XDG_RUNTIME_DIR/velarim-gnome-$n" || -e "$XDG_RUNTIME_DIR/velarim-gnome-$n.lock" ]]; do
        n=$((n + 1))
    done
    nome=velarim-gnome-$n
    env -u DISPLAY -u WAYLAND_DISPLAY NO_AT_BRIDGE=1 gnome-shell --headless --wayland $x11 \
        --wayland-display "$nome" "${monitores[@]}" >"$sessao/shell.log" 2>&1 &
    shell=$!
    export WAYLAND_DISPLAY=$nome
    # Ready within 60 s, or given up on as soon as it has exited; what it said follows.
    local prazo=$((SECONDS + 60)) motivo=""
    until [[ "$(avaliar 'Main.layoutManager._startingUp || Main.overview.visible ? "" : "pronto"' \
        2>/dev/null)" == pronto ]]; do
        kill -0 "$shell" 2>/dev/null || motivo="exited while starting"
        ((SECONDS < prazo)) || motivo="was not ready in 60 s"
        [[ -z "$motivo" ]] || break
        sleep 0.1
    done
    [[ -n "$motivo" ]] || return 0
    echo "GNOME Shell $motivo on $1:"
    cat "$sessao/shell.log"
    exit 1
}

# Runs JavaScript in the shell (the test extension allows it) and prints the value it returns.
avaliar() {
    local resposta valor
    resposta=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval "$1") || return 1
    [[ $resposta =~ ^\(true,\ \'(.*)\'\)$ ]] || { echo "$resposta" >&2; return 1; }
    valor=${BASH_REMATCH[1]}
    valor=${valor#\"}
    echo "${valor%\"}"
}

# The display and key of the shell's Xwayland, which the shell keeps in its environment for
# its children.
xwayland_do_shell() {
    avaliar "[GLib.getenv('DISPLAY'), GLib.getenv('XAUTHORITY')].join(' ')"
}

# The game as a Wayland client, its protocol logged (WAYLAND_DEBUG), or with "xcb" as $1 as an
# X11 client of the shell's Xwayland.
abrir_jogo() {
    local tela chave
    jogos=$((${jogos:-0} + 1))
    registro=$sessao/jogo$jogos.log
    if [[ ${1:-} == xcb ]]; then
        read -r tela chave <<<"$(xwayland_do_shell)"
        env -u WAYLAND_DISPLAY DISPLAY="$tela" XAUTHORITY="$chave" QT_QPA_PLATFORM=xcb \
            "$programa" >"$registro" 2>&1 &
    else
        env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$programa" >"$registro" 2>&1 &
    fi
    jogo=$!
}

# The monitor's scale, as the shell's display settings allow it, changed at once.
mudar_escala() {
    local estado serial conector modo
    estado=$(gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
        --object-path /org/gnome/Mutter/DisplayConfig --method org.gnome.Mutter.DisplayConfig.GetCurrentState)
    [[ $estado =~ ^\(uint32\ ([0-9]+),\ \[\(\(\'([^\']+)\'[^\[]*\[\(\'([^\']+)\' ]] ||
        { falhar "unreadable monitor state: $estado"; return 1; }
    serial=${BASH_REMATCH[1]} conector=${BASH_REMATCH[2]} modo=${BASH_REMATCH[3]}
    gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
        --object-path /org/gnome/Mutter/DisplayConfig --method org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig \
        "$serial" 1 "[(0, 0, $1, 0, true, [('$conector', '$modo', @a{sv} {})])]" "@a{sv} {}" >/dev/null ||
        { falhar "GNOME would not scale $conector by $1"; return 1; }
    for _ in $(seq 50); do
        avaliar "Math.abs(global.display.get_monitor_scale(0) - $1) < 0.01" | grep -qx true && return
        sleep 0.1
    done
    falhar "the monitor did not take the scale $1"
    return 1
}

# Every monitor at the whole scale $1, side by side in the order GNOME lists them, in a shell
# that lays them out in device pixels; from then on estagio, what the shell's coordinates are
# to logical pixels, is that scale.
escala_inteira() {
    local estado serial config="" x=0 monitor conector modo largura
    estado=$(gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
        --object-path /org/gnome/Mutter/DisplayConfig --method org.gnome.Mutter.DisplayConfig.GetCurrentState)
    serial=$(sed -E 's/^\(uint32 ([0-9]+),.*/\1/' <<<"$estado")
    # Each monitor: its connector, then its modes, the current one first.
    while read -r monitor; do
        [[ $monitor =~ ^\(\(\'([^\']+)\'.*\[\(\'(([0-9]+)x[0-9]+@[^\']+)\' ]] ||
            { falhar "unreadable monitor: $monitor"; return 1; }
        conector=${BASH_REMATCH[1]} modo=${BASH_REMATCH[2]} largura=${BASH_REMATCH[3]}
        config+="${config:+, }($x, 0, $1, 0, $([[ -z $config ]] && echo true || echo false), [('$conector', '$modo', @a{sv} {})])"
        x=$((x + largura))
    done < <(grep -oE "\(\('Meta-[0-9]+'[^]]*\[\('[^']+'" <<<"$estado")
    gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
        --object-path /org/gnome/Mutter/DisplayConfig --method org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig \
        "$serial" 1 "[$config]" "@a{sv} {}" >/dev/null || { falhar "GNOME would not take [$config]"; return 1; }
    for _ in $(seq 50); do
        avaliar "global.display.get_monitor_scale(0) == $1" | grep -qx true && { estagio=$1; return; }
        sleep 0.1
    done
    falhar "the monitors did not take the scale $1"
    return 1
}
estagio=1

# The game's client and frame, the work area of its monitor and the screen, all in the screen's
# logical pixels, and the monitor's scale; GNOME's frame for the game is the one Qt draws.
medir() {
    local valores fx fy fw fh
    valores=$(avaliar "const w = global.get_window_actors().map(a => a.meta_window)
        .find(w => w.get_pid() === $jogo && w.get_window_type() === Meta.WindowType.NORMAL);
    if (w) {
        const f = w.get_frame_rect(), m = w.get_monitor();
        const a = global.workspace_manager.get_active_workspace().get_work_area_for_monitor(m);
        [f.x, f.y, f.width, f.height, a.x, a.y, a.width, a.height,
         global.screen_width, global.screen_height, global.display.get_monitor_scale(m)].join(' ');
    } else { '' }" || true)
    [[ -n "$valores" ]] || valores="0 0 0 0 0 0 0 0 0 0 1"
    read -r fx fy fw fh ax ay aw ah sw sh escala_vista <<<"$valores"
    if ((estagio > 1)); then
        read -r fx fy fw fh ax ay aw ah sw sh <<<"$(for v in $fx $fy $fw $fh $ax $ay $aw $ah $sw $sh; do
            echo $((v / estagio)); done | tr '\n' ' ')"
    fi
    folga=1
    fl=$borda fr=$borda ft=$barra fb=$borda
    jx=$((fx + fl)) jy=$((fy + ft)) jw=$((fw > 0 ? fw - fl - fr : 0)) jh=$((fh - ft - fb))
}
# A player drags the window wholly into the work area: after a change of scale GNOME keeps its
# place, scaled, where the smaller window may hang off the bottom; the game never moves itself.
arrastar_para_dentro() {
    avaliar "global.get_window_actors().map(a => a.meta_window)
        .find(w => w.get_pid() === $jogo && w.get_window_type() === Meta.WindowType.NORMAL)
        .move_frame(true, $((ax * estagio)), $((ay * estagio)))" >/dev/null
}

# The pictures show the part of the client on screen, in the screen's device pixels: lx ly lw lh
# is that part in logical pixels, jw jh its size on the picture.
tela() {
    gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
        --method org.gnome.Shell.Screenshot.ScreenshotArea "$lx" "$ly" "$lw" "$lh" false \
        "$pasta/gnome.png" >/dev/null
    convert "$pasta/gnome.png" -alpha off "$pasta/$1.png"
}
# casas_na_tela.sh moves and clicks with xdotool, which needs X; here the shell's own virtual
# pointer does it, from a point on the picture to the screen.
xdotool() {
    local x y
    [[ $1 == mousemove ]] || { falhar "no stand-in for xdotool $*"; return 1; }
    read -r x y <<<"$(na_tela "$2" "$3")"
    ponteiro "$x" "$y"
    if [[ "${4:-}" == click ]]; then
        botao PRESSED
        botao RELEASED
    fi
}
# A point on the picture, on the screen in the shell's coordinates.
na_tela() {
    awk -v x="$1" -v y="$2" -v e="$estagio" "BEGIN {print ($lx + x * $lw / $jw) * e, ($ly + y * $lh / $jh) * e}"
}
ponteiro() {
    avaliar "const C = imports.gi.Clutter;
        global.velarimPonteiro ??= C.get_default_backend().get_default_seat()
            .create_virtual_device(C.InputDeviceType.POINTER_DEVICE);
        global.velarimPonteiro.notify_absolute_motion(GLib.get_monotonic_time(), $1, $2)" >/dev/null
}
botao() {
    avaliar "global.velarimPonteiro.notify_button(GLib.get_monotonic_time(),
        imports.gi.Clutter.BUTTON_PRIMARY, imports.gi.Clutter.ButtonState.$1)" >/dev/null
}

# The holes' size is in logical pixels, the picture's in device ones; $1 as for
# conferir_diametros.
diametros_na_tela() {
    local l=("${linhas[@]}") c=("${colunas[@]}") certos=0
    mapfile -t linhas < <(printf '%s\n' "${l[@]}" | awk -v a="$lw" -v b="$jw" '{print $1, int($2 * a / b + 0.5)}')
    mapfile -t colunas < <(printf '%s\n' "${c[@]}" | awk -v a="$lw" -v b="$jw" '{print $1, int($2 * a / b + 0.5)}')
    conferir_diametros $(((45 * cw + 250) / 500)) "${1:-}" || certos=1
    linhas=("${l[@]}") colunas=("${c[@]}")
    return "$certos"
}

# From here on the pictures are of the client at $1 $2, $3 x $4 in the screen's logical pixels,
# taken in its device pixels: jw jh become the client's size on them, and the holes are found and
# clicked there.
fotografar_o_cliente() {
    lx=$1 ly=$2 lw=$3 lh=$4 jx=0 jy=0
    tela casas
    read -r jw jh <<<"$(identify -format '%w %h' "$pasta/casas.png")"
}

conferir() {
    if [[ $2 == escala ]]; then
        esperar_encaixe "$1, its size" tamanho || return 0
        # On a loaded machine the shell may still be settling the new size and leave the first
        # drag undone (the window stays where it was): the player drags it again, up to three
        # times, each once the last has had 5 s to show.
        local arrastada prazo
        for arrastada in 1 2 3; do
            arrastar_para_dentro
            prazo=$((SECONDS + 5))
            until medir && dentro; do
                ((SECONDS < prazo)) || break
                sleep 0.1
            done
            dentro && break
        done
    fi
    esperar_encaixe "$1" || return 0
    cw=$jw
    fotografar_o_cliente "$jx" "$jy" "$jw" "$jh"
    afastar_ponteiro
    # The frame takes a new size before the paint at that size reaches the screen, which on a
    # loaded machine may show the holes of the size before: the picture is taken again, for up
    # to 30 s, until they have the size the window's width gives.
    local prazo=$((SECONDS + 30))
    while :; do
        achar_casas || return 0
        diametros_na_tela --calado && break
        ((SECONDS < prazo)) || break
        sleep 0.5
    done
    diametros_na_tela
    conferir_botoes
    reiniciar || return 0
    saltar_com_cliques
}

# The pointer at the middle of monitor $1.
ponteiro_no_monitor() {
    local x y
    read -r x y <<<"$(avaliar "const g = global.display.get_monitor_geometry($1);
        [g.x + g.width / 2, g.y + g.height / 2].join(' ')")"
    ponteiro "$x" "$y"
}

# A touchscreen of the shell's own. The seat tells its clients of it a moment later, and a touch
# before that reaches none: so this returns once the running Wayland game has asked for the
# seat's touch (wl_seat.get_touch in its protocol log), or with "x11" as $1, once the shell's
# Xwayland lists a touch device, which X11 clients started after find; 1, saying so, after 20 s.
ligar_tela_de_toque() {
    local tela chave prazo=$((SECONDS + 20))
    avaliar "const C = imports.gi.Clutter;
        global.velarimDedo = C.get_default_backend().get_default_seat()
            .create_virtual_device(C.InputDeviceType.TOUCHSCREEN_DEVICE); ''" >/dev/null
    if [[ ${1:-} == x11 ]]; then
        read -r tela chave <<<"$(xwayland_do_shell)"
        until DISPLAY=$tela XAUTHORITY=$chave xinput list --name-only 2>/dev/null | grep -qi touch; do
            ((SECONDS < prazo)) || { falhar "the shell's Xwayland lists no touch device in 20 s"; return 1; }
            sleep 0.1
        done
    else
        # libwayland 1.22 and later write wl_seat#N, earlier ones wl_seat@N.
        until grep -qE 'wl_seat[@#][0-9]+\.get_touch\(' "$registro"; do
            ((SECONDS < prazo)) || { falhar "the game asked for no touch in 20 s"; return 1; }
            sleep 0.1
        done
    fi
}

# A finger's tap on the hole at row $1, column $2: it rests there a tenth of a second. What the
# tap did is waited for by the checks that follow.
tocar_casa() {
    local cx cy x y
    read -r cx cy <<<"$(centro "$1" "$2")"
    read -r x y <<<"$(na_tela "$cx" "$cy")"
    avaliar "global.velarimDedo.notify_touch_down(GLib.get_monotonic_time(), 0, $x, $y)" >/dev/null
    sleep 0.1
    avaliar "global.velarimDedo.notify_touch_up(GLib.get_monotonic_time(), 0)" >/dev/null
}

# The window sent to monitor $1 as Super+Shift+arrow sends it, the pointer left where it was:
# a Wayland client cannot place itself, so only its size is judged.
por_teclas() {
    avaliar "$(janela_do_jogo).move_to_monitor($1)" >/dev/null
    esperar_encaixe "by keys to monitor $1, the pointer on monitor $2, its size" tamanho || true
}

# The window dragged to the top left of monitor $1's work area: the whole frame is judged.
por_arrasto() {
    avaliar "const a = global.workspace_manager.get_active_workspace()
        .get_work_area_for_monitor($1);
        $(janela_do_jogo).move_frame(true, a.x, a.y)" >/dev/null
    esperar_encaixe "dragged onto monitor $1" || true
}

janela_do_jogo() {
    echo "global.get_window_actors().map(a => a.meta_window)
        .find(w => w.get_pid() === $jogo && w.get_window_type() === Meta.WindowType.NORMAL)"
}

# On the laptop and its monitor: a jump by a finger, which leaves no hole lit, then the window
# to the monitor and back by keys, with the pointer on the other screen each time (the
# compositor answers for the pointer's), and by a drag.
em_duas_telas() {
    ligar_tela_de_toque || return 0
    tocar_casa 2 1
    tocar_casa 2 3
    esperar_cores "after a finger's jump, (2,1) over (2,2)," \
        "2 1 $cor_vazia|2 2 $cor_vazia|2 3 $cor_peca" || true
    por_teclas 1 0
    ponteiro_no_monitor 1
    por_teclas 0 1
    por_arrasto 1
    por_arrasto 0
}

# On X11 the shell draws the frame: the picture is of the client it reports. A finger's jump
# from the opening, then no hole keeps the hover colour. The touchscreen is made before the game
# starts, which then finds it among the X server's devices. The window is listed before it has
# a size, and may take another once framed: its client is pictured once its size holds still.
com_o_dedo_no_x11() {
    local cliente="" antes="" x y w h prazo=$((SECONDS + 20))
    while ((SECONDS < prazo)); do
        cliente=$(avaliar "const w = $(janela_do_jogo);
            const c = w ? w.frame_rect_to_client_rect(w.get_frame_rect()) : null;
            c && c.width > 0 && c.height > 0 ? [c.x, c.y, c.width, c.height].join(' ') : ''" || true)
        [[ -n "$cliente" && "$cliente" == "$antes" ]] && break
        antes=$cliente
        sleep 0.2
    done
    [[ -n "$cliente" && "$cliente" == "$antes" ]] ||
        { falhar "the game on X11 showed no window that held still in 20 s: ${cliente:-none}"; return 0; }
    read -r x y w h <<<"$cliente"
    fotografar_o_cliente "$x" "$y" "$w" "$h"
    afastar_ponteiro
    achar_casas || return 0
    tocar_casa 1 3
    tocar_casa 3 3
    esperar_cores "on X11, after a finger's jump, (1,3) over (2,3)," \
        "1 3 $cor_vazia|2 3 $cor_vazia|3 3 $cor_peca" || return 0
    echo "$1: the client ${lw}x${lh}+${lx}+${ly} on X11 played by a finger"
}

inicio=$SECONDS
for i in "${!casos[@]}"; do
    read -r monitor escala como <<<"${casos[$i]}"
    # A shell whose game is next started on X11 gets an Xwayland.
    read -r _ _ seguinte <<<"${casos[$((i + 1))]:-}"
    xwayland=""
    [[ $seguinte != x11 ]] || xwayland=x11
    case $como in
        shell)
            encerrar
            abrir_shell "$monitor" "$xwayland"
            [[ $escala == 1 ]] || mudar_escala "$escala" || continue
            abrir_jogo
            ;;
        escala) mudar_escala "$escala" || continue ;;
        jogo)
            encerrar_jogo
            abrir_jogo
            ;;
        inteira)
            encerrar
            estagio=1
            abrir_shell "$monitor" inteira
            escala_inteira "$escala" || continue
            ponteiro_no_monitor 0
            abrir_jogo
            ;;
        x11)
            encerrar_jogo
            ligar_tela_de_toque x11 || continue
            abrir_jogo xcb
            com_o_dedo_no_x11 "$monitor at $escala ($como)"
            continue
            ;;
    esac
    conferir "$monitor at $escala ($como)" "$como"
    [[ $como != inteira ]] || em_duas_telas
done

if ((falhas > 0)); then
    echo "$falhas failed checks in $((SECONDS - inicio)) s; GNOME Shell said:"
    tail -n 30 "$sessao/shell.log"
    # The last game's own words, and what it and the compositor last said of sizes and screens.
    echo "The last game said:"
    grep -av '^\[' "$registro" | tail -n 20 || true
    echo "Its last configures, size hints and outputs:"
    grep -aE 'configure|set_(min|max)_size|set_window_geometry|\.(mode|scale|logical_size|logical_position)\(' \
        "$registro" | tail -n 40 || true
    exit 1
fi
echo "0 failed checks in $((SECONDS - inicio)) s"
