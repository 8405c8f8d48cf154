#include "espaco_no_wayland.h"

#include "espaco_oferecido.h"
#include "oferta_na_tela.h"

#include <algorithm>
#include <future>
#include <QGuiApplication>
#include <QScreen>
#include <unistd.h>

// Qt keeps the bounds the compositor sends its own toplevel to itself (and 6.4 never asks for
// them), so the game asks on a connection of its own. Only the game's one window asks, from
// the GUI thread.

namespace {

// A compositor configures a new window at once; one that takes longer has offered nothing.
constexpr std::chrono::milliseconds espera_maxima{500};

RespostaDoCompositor perguntar(int socket) {
    RespostaDoCompositor resposta;
    resposta.limites = perguntar_limites(socket, espera_maxima, &resposta.saidas);
    close(socket);
    return resposta;
}

// The first question, asked at start-up; a new client's first question takes the compositor
// several times as long as a later one.
std::future<RespostaDoCompositor>& adiantada() {
    static std::future<RespostaDoCompositor> resposta;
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

RespostaDoCompositor perguntar_ao_compositor() {
    if (adiantada().valid())
        return adiantada().get();
    const int socket = conectar_ao_compositor();
    if (socket < 0)
        return {};
    return perguntar(socket);
}

EspacoNoWayland::EspacoNoWayland(Pergunta perguntar) : perguntar_(std::move(perguntar)) {}

EspacoNoWayland::Chave EspacoNoWayland::chave(const TelaNoWayland& tela) {
    if (!tela.nome.empty())
        return {tela.nome, 0, 0, 0, 0};
    const Retangulo& g = tela.geometria;
    return {std::string(), g.x, g.y, g.largura, g.altura};
}

std::optional<Retangulo> EspacoNoWayland::oferecido(const TelaNoWayland& tela) {
    const RespostaDoCompositor resposta = perguntar_();
    const std::optional<Retangulo>& limites = resposta.limites;
    const std::vector<Saida>& saidas = resposta.saidas;
    if (!limites)
        return std::nullopt;
    const double escala = tela.escala;
    Retangulo medida{0, 0, tela.geometria.largura, tela.geometria.altura};
    // GNOME at a whole scale without fractional scaling lays its screens out in device pixels,
    // and Qt takes that layout for the screen's size: the screen is as large as an output's
    // mode (this one's, where outputs give their names), at a scale above 1. The window is drawn
    // at the scale all the same.
    const bool em_pixels_de_dispositivo =
        escala > 1 && std::any_of(saidas.begin(), saidas.end(), [&](const Saida& s) {
            return (s.nome.empty() || s.nome == tela.nome) && s.escala > 1 &&
                   s.largura == medida.largura && s.altura == medida.altura;
        });
    if (em_pixels_de_dispositivo) {
        medida.largura = static_cast<int>(medida.largura / escala);
        medida.altura = static_cast<int>(medida.altura / escala);
    }
    // An offer made for another screen tells nothing of this one: what this screen took last
    // still holds, else the whole screen.
    if (const std::optional<Retangulo> oferta =
            oferta_na_tela(*limites, medida, em_pixels_de_dispositivo ? escala : 1)) {
        tomados_[chave(tela)] = *oferta;
        return oferta;
    }
    if (const auto tomado = tomados_.find(chave(tela)); tomado != tomados_.end())
        return tomado->second;
    return em_pixels_de_dispositivo ? std::optional<Retangulo>(medida) : std::nullopt;
}

std::optional<Retangulo> espaco_oferecido(const QScreen* tela) {
    if (!tela || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::nullopt;
    // The game's one window asks; the memory of what each screen took lasts the whole run.
    static EspacoNoWayland espaco;
    const QRect g = tela->geometry();
    return espaco.oferecido({tela->name().toStdString(),
                             {g.x(), g.y(), g.width(), g.height()},
                             tela->devicePixelRatio()});
}
