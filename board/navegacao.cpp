#include "navegacao.h"

Posicao casa_seguinte(Posicao de, Sentido sentido) {
    // The hole set is the same on every board.
    static const Tabuleiro cruz;
    if (!cruz.tem_casa(de))
        return de;
    const int dr = sentido == Sentido::cima ? -1 : sentido == Sentido::baixo ? 1 : 0;
    const int dc = sentido == Sentido::esquerda ? -1 : sentido == Sentido::direita ? 1 : 0;
    for (Posicao p{de.linha + dr, de.coluna + dc};
         p.linha >= 0 && p.linha < lado && p.coluna >= 0 && p.coluna < lado;
         p = {p.linha + dr, p.coluna + dc}) {
        if (cruz.tem_casa(p))
            return p;
    }
    return de;
}
