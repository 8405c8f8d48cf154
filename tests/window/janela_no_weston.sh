#!/usr/bin/env bash
# Starts the real game in a headless Weston, with no X display to fall back on, so it must open
# its window natively on Wayland. The compositor's own debug streams then say what it was told
# and what it shows: a top-level window titled Velarim, app id br.velarim.Velarim, whose minimum
# and maximum sizes are both 500x750, mapped with a 500x750 opaque content area.
set -euo pipefail
programa=$1
work=$(mktemp -d)
weston=""
pid=""
source "$(dirname "$0")/../support/x11.sh"
parar_na_falha=1
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    [[ -n "$weston" ]] && kill "$weston" 2>/dev/null || true
    # What Weston was told, for a failed check.
    ((falhas == 0)) || cat "$work/weston.log" >&2 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/execucao
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=velarim-teste
unset DISPLAY QT_QPA_PLATFORM

weston --backend=headless-backend.so --use-pixman --width=800 --height=1000 --idle-time=0 \
    --socket="$WAYLAND_DISPLAY" --no-config --debug --logger-scopes=proto \
    --log="$work/weston.log" >/dev/null 2>&1 &
weston=$!
# Its socket within 10 s, or the reason at once: Weston's log follows the failure.
prazo=$((SECONDS + 10))
until [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]]; do
    kill -0 "$weston" 2>/dev/null || falhar "Weston exited before making its socket"
    ((SECONDS < prazo)) || falhar "Weston made no socket in 10 s"
    sleep 0.1
done

"$programa" 2>"$work/stderr" &
pid=$!
janela=""
# Within 30 s, time for a start under the sanitizers on a loaded machine.
prazo=$((SECONDS + 30))
while ((SECONDS < prazo)); do
    janela=$(weston-debug scene-graph 2>/dev/null |
        grep -A 3 "top-level window 'Velarim' of br.velarim.Velarim" || true)
    [[ -n "$janela" ]] && break
    kill -0 "$pid" 2>/dev/null || falhar "the game exited early: $(cat "$work/stderr")"
    sleep 0.1
done
[[ -n "$janela" ]] || falhar "Weston shows no top-level window titled Velarim in 30 s"

# Qt draws its own title bar around the content on Weston, so the content is the opaque part.
[[ $janela =~ \[opaque:\ \(([0-9]+),\ ([0-9]+)\)\ -\>\ \(([0-9]+),\ ([0-9]+)\)\] ]] ||
    falhar "the window has no opaque content area: $janela"
conteudo="$((BASH_REMATCH[3] - BASH_REMATCH[1]))x$((BASH_REMATCH[4] - BASH_REMATCH[2]))"
[[ $conteudo == 500x750 ]] || falhar "the window's content is $conteudo, not 500x750"

for pedido in 'set_title("Velarim")' 'set_app_id("br.velarim.Velarim")' \
              'set_min_size(500, 750)' 'set_max_size(500, 750)'; do
    grep -qF "xdg_toplevel@" <<<"$(grep -F "$pedido" "$work/weston.log")" ||
        falhar "the game never asked Weston for xdg_toplevel.$pedido"
done
echo "ok: native Wayland window, $conteudo, fixed by its minimum and maximum sizes"
