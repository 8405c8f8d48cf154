# Sourced by the tests that check the real window's fit on an X11 desktop, which reports the
# work area (_NET_WORKAREA) and the frame it draws (_NET_FRAME_EXTENTS). The caller sets janela
# (the window's id).
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"
source "$(dirname "${BASH_SOURCE[0]}")/encaixe.sh"

# The window's place and size on screen, its frame and the work area; jw 0 until the desktop has
# framed it.
medir() {
    local quadro
    read -r jx jy jw jh <<<"$(geometria_da_janela "$janela")"
    quadro=$(xprop -id "$janela" _NET_FRAME_EXTENTS 2>/dev/null || true)
    if [[ $quadro == *' = '* ]]; then
        read -r fl fr ft fb <<<"$(sed 's/.*= //; s/,//g' <<<"$quadro")"
    else
        # Not framed yet: no window to measure.
        fl=0 fr=0 ft=0 fb=0 jw=0
    fi
    read -r ax ay aw ah <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' |
        awk '{print $1, $2, $3, $4}')"
}
