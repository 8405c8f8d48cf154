# Sourced by the tests that check the real window's fit on a desktop. The caller defines medir,
# which sets the window's client area on screen (jx jy jw jh), the frame the desktop draws around
# it (fl fr ft fb: left, right, top, bottom) and the work area (ax ay aw ah); medir sets jw to 0
# while there is no window.
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

descrever() {
    echo "window ${jw}x${jh}+${jx}+${jy}, frame $fl $fr $ft $fb, work area ${aw}x${ah}+${ax}+${ay}"
}
# The whole frame lies inside the work area.
dentro() {
    ((jx - fl >= ax && jy - ft >= ay && jx + jw + fr <= ax + aw && jy + jh + fb <= ay + ah))
}
# 2 : 3, no larger than 500x750, and one step larger would not fit: the largest window that does.
# On Wayland the game keeps a pixel in hand against the compositor's rounding of its offer: the
# caller sets folga to 1 there.
do_maior_tamanho() {
    local f=${folga:-0}
    ((jw * 3 == jh * 2 && jw <= 500)) &&
        ((jw == 500 || jw + 2 + fl + fr + f > aw || jh + 3 + ft + fb + f > ah)) &&
        ((jw + fl + fr <= aw && jh + ft + fb <= ah))
}
# Waits up to 30 s for the window to fit and hold still; with "tamanho" as $2, only for its size
# to, wherever the desktop left it.
esperar_encaixe() {
    local antes="" prazo=$((SECONDS + 30))
    while ((SECONDS < prazo)); do
        medir
        if ((jw > 0)) && do_maior_tamanho && { [[ ${2:-} == tamanho ]] || dentro; } &&
            [[ "$(descrever)" == "$antes" ]]; then
            echo "$1: $(descrever)"
            return
        fi
        antes=$(descrever)
        sleep 0.2
    done
    if ((jw == 0)); then
        falhar "$1: the desktop shows no window of the game"
    elif ! do_maior_tamanho; then
        falhar "$1: the window is not the largest 2 : 3 that fits: $(descrever)"
    else
        falhar "$1: the frame leaves the work area: $(descrever)"
    fi
    return 1
}
