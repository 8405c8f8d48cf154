#include "espaco_no_wayland.h"

#include "oferta_na_tela.h"

#include <algorithm>

EspacoNoWayland::Chave EspacoNoWayland::chave(const TelaNoWayland& tela) {
    const Retangulo& g = tela.geometria;
    if (!tela.nome.empty())
        return {tela.nome, 0, 0, g.largura, g.altura};
    return {std::string(), g.x, g.y, g.largura, g.altura};
}

std::optional<Retangulo> EspacoNoWayland::tomado(const TelaNoWayland& tela) const {
    if (const auto t = tomados_.find(chave(tela)); t != tomados_.end())
        return t->second;
    return std::nullopt;
}

std::optional<Retangulo> EspacoNoWayland::oferecido(const TelaNoWayland& tela,
                                                    const RespostaDoCompositor& resposta) {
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
    const std::optional<Retangulo> antes = tomado(tela);
    // An offer made for another screen tells nothing of this one: what this screen took last
    // still holds, else the whole screen.
    std::optional<Retangulo> oferta =
        oferta_na_tela(*limites, medida, em_pixels_de_dispositivo ? escala : 1);
    if (!oferta)
        return antes ? antes
                     : (em_pixels_de_dispositivo ? std::optional<Retangulo>(medida) : std::nullopt);
    if (tela.gemea && antes)
        oferta = Retangulo{0, 0, std::min(oferta->largura, antes->largura),
                           std::min(oferta->altura, antes->altura)};
    tomados_[chave(tela)] = *oferta;
    return oferta;
}
