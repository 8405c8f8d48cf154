#include "oferta_na_tela.h"

namespace {

// Panels take a strip along an edge, never a quarter of a screen's width or height; an offer
// further short of the screen is another screen's.
constexpr double parte_minima = 0.75;

bool cabe(const Retangulo& oferta, const Retangulo& tela) {
    return oferta.largura <= tela.largura && oferta.altura <= tela.altura;
}

} // namespace

std::optional<Retangulo> oferta_na_tela(const Retangulo& oferta, const Retangulo& tela,
                                        double escala) {
    Retangulo lida = oferta;
    if (!cabe(lida, tela) && escala > 1) {
        lida.largura = static_cast<int>(lida.largura / escala);
        lida.altura = static_cast<int>(lida.altura / escala);
    }
    if (!cabe(lida, tela) || lida.largura < parte_minima * tela.largura ||
        lida.altura < parte_minima * tela.altura)
        return std::nullopt;
    return lida;
}
