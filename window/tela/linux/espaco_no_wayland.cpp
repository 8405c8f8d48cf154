#include "espaco_oferecido.h"
#include "limites_do_wayland.h"

#include <algorithm>
#include <QGuiApplication>
#include <QScreen>
#include <unistd.h>

// Qt keeps the bounds the compositor sends its own toplevel to itself (and 6.4 never asks for
// them), so the game asks on a connection of its own.

namespace {

// A compositor configures a new window at once; one that takes longer has offered nothing.
constexpr std::chrono::milliseconds espera_maxima{500};

} // namespace

std::optional<Retangulo> espaco_oferecido(const QScreen* tela) {
    if (!tela || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::nullopt;
    const int socket = conectar_ao_compositor();
    if (socket < 0)
        return std::nullopt;
    std::optional<Retangulo> limites = perguntar_limites(socket, espera_maxima);
    close(socket);
    // GNOME 43 sends its first bounds in device pixels on a screen scaled by a whole factor;
    // the output, in logical pixels, is the most a window can be offered.
    if (limites) {
        limites->largura = std::min(limites->largura, tela->geometry().width());
        limites->altura = std::min(limites->altura, tela->geometry().height());
    }
    return limites;
}
