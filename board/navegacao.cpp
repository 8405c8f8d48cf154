#include "navegacao.h"

Posicao casa_seguinte(Posicao de, Sentido sentido) {
    if (!tem_casa(de))
        return de;
    const int dr = sentido == Sentido::cima ? -1 : sentido == Sentido::baixo ? 1 : 0;
    const int dc = sentido == Sentido::esquerda ? -1 : sentido == Sentido::direita ? 1 : 0;
    // The cross has no gap along any row or column, so the nearest hole that way is the next
    // cell or none.
    const Posicao vizinha{de.linha + dr, de.coluna + dc};
    return tem_casa(vizinha) ? vizinha : de;
}
