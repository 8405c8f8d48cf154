#!/usr/bin/env bash
# The real game on the real X11 desktops players log into, each on a private 1366x768 Xvfb, in a
# session of its own (its own home, runtime folder, session bus, and a system bus where nobody
# answers, so nothing of this machine's is touched):
#
#   desktop   how it starts                               ready when
#   gnome     gnome-shell --x11 --replace                 _NET_WORKAREA less the top bar, and the
#                                                         overview GNOME opens at login closed
#   plasma    kwin_x11 (Breeze), kactivitymanagerd,       _NET_WORKAREA less the panel, and the
#             plasmashell                                 panel, a dock window, mapped
#   cinnamon  cinnamon --replace                          _NET_WORKAREA less the panel
#
# On each, the game, started on xcb once the desktop is ready, must fit: its frame, title bar
# included, inside the work area, the window 2 : 3 and the largest that fits (esperar_encaixe);
# its holes at the size the window's factor gives them, both buttons inside it
# (conferir_conteudo); and a jump played with real clicks (saltar_com_cliques). One line per
# desktop tells what was measured.
# Usage: x11.sh velarim [desktop...]
set -euo pipefail

raiz=$(dirname "$(realpath "$0")")
source "$raiz/../support/x11.sh"
source "$raiz/../support/casas_na_tela.sh"
source "$raiz/../support/encaixe_no_x11.sh"
source "$raiz/../support/sessao_privada.sh"

# ---------------------------------------------------------------------------------------------
# Inside a desktop's dbus-run-session: the desktop, the game, the checks. The number of failed
# checks goes to the file "falhas", which a session that broke leaves unwritten. What it started
# is ended by the caller, once dbus-run-session has ended the session's bus.
if [[ ${1:-} == --sessao ]]; then
    mesa=$2
    programa=$3
    pasta=$(dirname "$XDG_RUNTIME_DIR")
    # Where a command broke the session off, for its log.
    set -E
    trap 'echo "x11.sh: line $LINENO: \"$BASH_COMMAND\" failed" >&2' ERR
    # What the desktop's services print goes to the session's log (fd 3 from here on); the
    # report, failed checks included, goes to a file of its own, for the caller to show, each
    # failure marked with the desktop there. The helpers' line for a good fit is left out, the
    # desktop's own line says it all.
    exec 3>&1 >>"$pasta/relato"
    terminar() {
        echo "$falhas" >"$pasta/falhas"
        exit 0
    }

    # The work area's first four numbers, those of the current desktop.
    area() {
        { xprop -root _NET_WORKAREA 2>/dev/null || true; } | sed -n 's/.*= //p' | tr -d , |
            awk '{print $1, $2, $3, $4}'
    }
    # Some bar or panel has taken its room from the screen.
    encolhida() {
        local w h
        read -r _ _ w h <<<"$(area)"
        [[ -n "$h" ]] && ((w * h < 1366 * 768))
    }

    # --- gnome ---
    ambiente_gnome() {
        # Settings in a file of the home, not the machine's dconf. The welcome tour and the banner
        # warning of a session run as root would cover the game.
        export GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=GNOME
        mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
        cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<FIM
[org/gnome/shell]
welcome-dialog-last-shown-version='$(dpkg-query -W -f '${Version}' gnome-shell | cut -d- -f1)'

[org/gnome/desktop/notifications]
show-banners=false
FIM
    }
    iniciar_gnome() {
        gnome-shell --x11 --replace >"$pasta/gnome-shell.log" 2>&1 &
        desktop=$! desktop_log=$pasta/gnome-shell.log
    }
    visao_geral() {
        gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
            --method org.freedesktop.DBus.Properties."$1" org.gnome.Shell OverviewActive ${2:+"$2"} \
            2>/dev/null || true
    }
    # GNOME 43 logs into the overview, which a player leaves before playing; the game would show
    # in it scaled down, away from where it is. Ready once it has opened and closed again.
    visao_aberta=""
    pronta_gnome() {
        encolhida || return 1
        case $(visao_geral Get) in
        "(<true>,)")
            visao_aberta=1
            visao_geral Set '<false>' >/dev/null
            return 1
            ;;
        "(<false>,)") [[ -n "$visao_aberta" ]] ;;
        *) return 1 ;;
        esac
    }

    # --- plasma ---
    ambiente_plasma() {
        export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
        mkdir -p "$XDG_CONFIG_HOME"
        cat >"$XDG_CONFIG_HOME/kwinrc" <<FIM
[org.kde.kdecoration2]
library=org.kde.breeze
theme=Breeze
FIM
    }
    iniciar_plasma() {
        local atividades
        kwin_x11 >"$pasta/kwin.log" 2>&1 &
        desktop=$! desktop_log=$pasta/kwin.log
        # plasmashell waits for the activities, which a Plasma session starts on its own.
        atividades=$(dpkg-query -L kactivitymanagerd | grep '/libexec/kactivitymanagerd$')
        "$atividades" >"$pasta/kactivitymanagerd.log" 2>&1 &
        plasmashell --no-respawn >"$pasta/plasmashell.log" 2>&1 &
    }
    # Matched whole: a grep -q leaving early would end xprop or xwininfo with SIGPIPE, which
    # pipefail turns into no match.
    painel_mapeado() {
        local id
        for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
            [[ $(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null) == *_NET_WM_WINDOW_TYPE_DOCK* &&
                $(xwininfo -id "$id" 2>/dev/null) == *IsViewable* ]] && return 0
        done
        return 1
    }
    pronta_plasma() {
        encolhida && painel_mapeado
    }

    # --- cinnamon ---
    ambiente_cinnamon() {
        export GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=X-Cinnamon
    }
    iniciar_cinnamon() {
        cinnamon --replace >"$pasta/cinnamon.log" 2>&1 &
        desktop=$! desktop_log=$pasta/cinnamon.log
    }
    # Its panel is drawn by the shell itself; its strut is what shows.
    pronta_cinnamon() {
        encolhida
    }

    versao() {
        case $mesa in
        gnome) echo "GNOME Shell $(dpkg-query -W -f '${Version}' gnome-shell)" ;;
        plasma) echo "Plasma $(dpkg-query -W -f '${Version}' plasma-workspace), KWin $(dpkg-query -W -f '${Version}' kwin-x11)" ;;
        cinnamon) echo "Cinnamon $(dpkg-query -W -f '${Version}' cinnamon)" ;;
        esac
    }

    inicio=$SECONDS
    xvfb_livre 1366x768
    # A system bus of the session's own, where no service answers.
    DBUS_SYSTEM_BUS_ADDRESS=$(barramento_privado "$XDG_RUNTIME_DIR")
    export DBUS_SYSTEM_BUS_ADDRESS

    "ambiente_$mesa"
    # What D-Bus starts for the desktop needs its display and settings, as a login hands them on.
    dbus-update-activation-environment --all
    "iniciar_$mesa"
    pronta=""
    # Ready within 60 s, or given up on as soon as its window manager has exited.
    for _ in $(seq 240); do
        if "pronta_$mesa"; then
            pronta=$((SECONDS - inicio))
            break
        fi
        kill -0 "$desktop" 2>/dev/null || break
        sleep 0.25
    done
    if [[ -z "$pronta" ]]; then
        if kill -0 "$desktop" 2>/dev/null; then
            falhar "the desktop was not ready in 60 s: work area $(area)"
        else
            falhar "the desktop's window manager exited: $(tail -n 20 "$desktop_log")"
        fi
        terminar
    fi

    QT_QPA_PLATFORM=xcb "$programa" >"$pasta/jogo.log" 2>&1 &
    jogo=$!
    if ! janela=$(esperar_janela Velarim "" 20); then
        falhar "no window of the game; it said: $(tail -n 5 "$pasta/jogo.log")"
        terminar
    fi
    # Its title shows before the desktop has framed it.
    enquadrada() {
        [[ $(xprop -id "$janela" _NET_FRAME_EXTENTS 2>/dev/null) == *' = '* ]]
    }
    for _ in $(seq 50); do
        enquadrada && break
        sleep 0.2
    done
    if ! enquadrada; then
        falhar "the desktop did not frame the game's window in 10 s"
        terminar
    fi
    # The desktop's own line below says what fits; only a failure's reason is shown here.
    esperar_encaixe fit >"$pasta/encaixe" || cat "$pasta/encaixe"
    # Without a title bar drawn by the desktop, the frame would not be checked at all.
    ((ft > 0)) || falhar "the desktop drew no title bar: $(descrever)"
    medidas=$(descrever)
    linhas=() colunas=()
    conferir_conteudo
    # The board not found where the window was measured: where the window is now.
    if ((${#linhas[@]} != 7)); then
        medir
        echo "  the pictures were taken at $medidas; the window is now at $(descrever)"
    fi
    furos=$(printf '%s\n' "${linhas[@]#* }" "${colunas[@]#* }" | sort -nu | paste -sd /)
    ((${#linhas[@]} == 7 && ${#colunas[@]} == 7)) && saltar_com_cliques
    kill -0 "$jogo" 2>/dev/null || falhar "the game exited: $(tail -n 5 "$pasta/jogo.log")"
    echo "$mesa ($(versao)): $medidas; holes ${furos:-not found} px across" \
        "($(((45 * jw + 250) / 500)) expected); ready in $pronta s, done in $((SECONDS - inicio)) s" \
        "$( ((falhas == 0)) && echo ok || echo "with $falhas failed checks")"
    terminar
fi

# ---------------------------------------------------------------------------------------------
(($# > 0)) || { echo "usage: x11.sh velarim [gnome|plasma|cinnamon]..." >&2; exit 2; }
programa=$(realpath "$1")
shift
mesas=("$@")
if ((${#mesas[@]} == 0)); then
    mesas=(plasma cinnamon)
    # GNOME 48's X11 session, its last, quits by itself some 12 s into a headless run here
    # ("Lost or failed to acquire name org.gnome.Mutter.ServiceChannel"), game or none.
    gnome=$(dpkg-query -W -f='${Version}' gnome-shell)
    ((${gnome%%.*} < 48)) && mesas=(gnome "${mesas[@]}")
    ((${gnome%%.*} < 48)) || echo "GNOME $gnome on X11 left out: it quits by itself when run headless"
fi
pasta=$(mktemp -d)
trap 'encerrar_marcados "$pasta/"; rm -rf "$pasta"' EXIT
trap 'exit 1' INT TERM HUP

inicio=$SECONDS
falhas=0
for mesa in "${mesas[@]}"; do
    case $mesa in
    gnome | plasma | cinnamon) ;;
    *)
        echo "FAIL: no desktop called $mesa"
        falhas=$((falhas + 1))
        continue
        ;;
    esac
    sessao=$pasta/$mesa
    mkdir -p "$sessao/casa" && mkdir -m 700 "$sessao/execucao"
    # Nothing of this shell's display, buses or desktop reaches the session. What the desktops
    # and the buses print goes to a log, shown when the session fails.
    env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u DBUS_SYSTEM_BUS_ADDRESS \
        -u XDG_CURRENT_DESKTOP -u GSETTINGS_BACKEND -u QT_QPA_PLATFORM \
        HOME="$sessao/casa" XDG_CONFIG_HOME="$sessao/casa/.config" \
        XDG_DATA_HOME="$sessao/casa/.local/share" XDG_CACHE_HOME="$sessao/casa/.cache" \
        XDG_STATE_HOME="$sessao/casa/.local/state" XDG_RUNTIME_DIR="$sessao/execucao" \
        XDG_SESSION_TYPE=x11 \
        dbus-run-session -- bash "$raiz/x11.sh" --sessao "$mesa" "$programa" >"$sessao/sessao.log" 2>&1 &
    # Waited for in the background, so that a signal ends the test at once, not after the session.
    wait $! || true
    encerrar_marcados "$sessao/"
    [[ -f "$sessao/relato" ]] && sed "s/^FAIL: /FAIL: $mesa: /" "$sessao/relato"
    if [[ -s "$sessao/falhas" ]]; then
        falhas=$((falhas + $(<"$sessao/falhas")))
    else
        echo "FAIL: $mesa: the session broke off; it said:"
        tail -n 20 "$sessao/sessao.log"
        falhas=$((falhas + 1))
        continue
    fi
    if [[ $(<"$sessao/falhas") != 0 ]]; then
        for registro in "$sessao"/*.log; do
            [[ -s "$registro" ]] || continue
            echo "  ${registro##*/} ends:"
            tail -n 8 "$registro" | sed 's/^/    /'
        done
    fi
done

if ((falhas > 0)); then
    echo "$falhas failed checks in $((SECONDS - inicio)) s"
    exit 1
fi
echo "0 failed checks in $((SECONDS - inicio)) s"
