/*
 * Computes the window's size, scale factor and position in whole logical pixels, with no state
 * kept between calls.
 */
#include "encaixe_na_tela.h"

#include <algorithm>
#include <cmath>

Encaixe encaixar(const Retangulo& area_de_trabalho, const Margens& moldura) {
    // Sizes in steps of 2 x 3 keep the proportion exact in whole pixels.
    const int livre_x = area_de_trabalho.largura - moldura.esquerda - moldura.direita;
    const int livre_y = area_de_trabalho.altura - moldura.topo - moldura.base;
    // The tighter side decides: 501 x 700 free gives min(250, 233) = 233 steps, so 466 x 699, if
    // the limits allow it. The lower limit must not exceed the upper one.
    const int passos =
        std::clamp(std::min(livre_x / 2, livre_y / 3), menor_largura / 2, largura_plena / 2);
    return {2.0 * passos / largura_plena, 2 * passos, 3 * passos};
}

Retangulo dentro_da_area(const Retangulo& area_de_trabalho, const Retangulo& moldura) {
    const auto encostar = [](int inicio, int tamanho, int area_inicio, int area_tamanho) {
        const int maximo = area_inicio + area_tamanho - tamanho;
        // The area's start wins over the far edge. In an area from 0 to 1000, a 300-wide frame at
        // 900 moves to 700; a 1200-wide one has a maximum of -200 and lands at 0.
        return std::max(area_inicio, std::min(inicio, maximo));
    };
    Retangulo posto = moldura;
    posto.x = encostar(moldura.x, moldura.largura, area_de_trabalho.x, area_de_trabalho.largura);
    posto.y = encostar(moldura.y, moldura.altura, area_de_trabalho.y, area_de_trabalho.altura);
    return posto;
}

int escalado(int pixels, double fator) {
    // Halves round away from zero: 15 at 0.5 gives 8.
    return static_cast<int>(std::lround(pixels * fator));
}
