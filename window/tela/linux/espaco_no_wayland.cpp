#include "espaco_oferecido.h"
#include "limites_do_wayland.h"
#include "oferta_na_tela.h"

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
    const std::optional<Retangulo> limites = perguntar_limites(socket, espera_maxima);
    close(socket);
    if (!limites)
        return std::nullopt;
    const QRect geometria = tela->geometry();
    return oferta_na_tela(*limites, {0, 0, geometria.width(), geometria.height()},
                          tela->devicePixelRatio());
}
