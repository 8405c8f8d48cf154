#include "espaco_oferecido.h"
#include "limites_do_wayland.h"
#include "oferta_na_tela.h"

#include <algorithm>
#include <future>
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

struct Resposta {
    std::optional<Retangulo> limites;
    std::vector<Saida> saidas;
};

Resposta perguntar(int socket) {
    Resposta resposta;
    resposta.limites = perguntar_limites(socket, espera_maxima, &resposta.saidas);
    close(socket);
    return resposta;
}

// The first question, asked at start-up; a new client's first question takes the compositor
// several times as long as a later one.
std::future<Resposta>& adiantada() {
    static std::future<Resposta> resposta;
    return resposta;
}

} // namespace

void perguntar_espaco_cedo() {
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    const bool wayland = plataforma.startsWith("wayland") ||
                         (plataforma.isEmpty() && qgetenv("XDG_SESSION_TYPE") == "wayland");
    if (!wayland || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    // Connected here, where the environment is read; only the socket goes to the thread.
    if (const int socket = conectar_ao_compositor(); socket >= 0)
        adiantada() = std::async(std::launch::async, perguntar, socket);
}

std::optional<Retangulo> espaco_oferecido(const QScreen* tela) {
    if (!tela || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::nullopt;
    Resposta resposta;
    if (adiantada().valid()) {
        resposta = adiantada().get();
    } else {
        const int socket = conectar_ao_compositor();
        if (socket < 0)
            return std::nullopt;
        resposta = perguntar(socket);
    }
    const std::optional<Retangulo>& limites = resposta.limites;
    const std::vector<Saida>& saidas = resposta.saidas;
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
    if (const std::optional<Retangulo> oferta =
            oferta_na_tela(*limites, medida, em_pixels_de_dispositivo ? escala : 1)) {
        tomados[nome] = *oferta;
        return oferta;
    }
    if (const auto tomado = tomados.find(nome); tomado != tomados.end())
        return tomado->second;
    return em_pixels_de_dispositivo ? std::optional<Retangulo>(medida) : std::nullopt;
}
