#include "espaco_oferecido.h"
#include "limites_do_wayland.h"
#include "oferta_na_tela.h"

#include <algorithm>
#include <map>
#include <QGuiApplication>
#include <QScreen>
#include <string>
#include <unistd.h>

// Qt keeps the bounds the compositor sends its own toplevel to itself (and 6.4 never asks for
// them), so the game asks on a connection of its own. Only the game's one window asks, from
// the GUI thread.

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
    std::vector<Saida> saidas;
    const std::optional<Retangulo> limites = perguntar_limites(socket, espera_maxima, &saidas);
    close(socket);
    if (!limites)
        return std::nullopt;
    const double escala = tela->devicePixelRatio();
    Retangulo medida{0, 0, tela->geometry().width(), tela->geometry().height()};
    // GNOME at a whole scale without fractional scaling lays its screens out in device pixels,
    // and Qt takes that layout for the screen's size: the screen is as large as an output's
    // mode (this one's, where outputs give their names), at a scale above 1. The window is drawn
    // at the scale all the same.
    const std::string nome = tela->name().toStdString();
    const bool em_pixels_de_dispositivo =
        escala > 1 && std::any_of(saidas.begin(), saidas.end(), [&](const Saida& s) {
            return (s.nome.empty() || s.nome == nome) && s.escala > 1 &&
                   s.largura == medida.largura && s.altura == medida.altura;
        });
    if (em_pixels_de_dispositivo) {
        medida.largura = static_cast<int>(medida.largura / escala);
        medida.altura = static_cast<int>(medida.altura / escala);
    }
    // An offer made for another screen tells nothing of this one: what this screen took last
    // still holds, else the whole screen.
    static std::map<std::string, Retangulo> tomados;
    if (const std::optional<Retangulo> oferta = oferta_na_tela(*limites, medida, escala)) {
        tomados[nome] = *oferta;
        return oferta;
    }
    if (const auto tomado = tomados.find(nome); tomado != tomados.end())
        return tomado->second;
    return em_pixels_de_dispositivo ? std::optional<Retangulo>(medida) : std::nullopt;
}
