#pragma once

#include "navegacao.h"
#include "tabuleiro.h"

#include <utility>
#include <vector>

// How a player walks the board with the arrows from de to para: along the column toward the
// target while the next cell that way is a hole, else along the row, turning where the cross
// ends. Each step is the key and the hole it should land on. Worked out from the holes alone, not
// from the board's own rule, so the two can check each other. Empty where de is para, or where
// either is off the cross.
using PassoDeSeta = std::pair<Sentido, Posicao>;

inline std::vector<PassoDeSeta> rota_por_setas(Posicao de, Posicao para) {
    std::vector<PassoDeSeta> passos;
    if (!tem_casa(de) || !tem_casa(para))
        return passos;
    while (de != para) {
        const int dr = (para.linha > de.linha) - (para.linha < de.linha);
        const int dc = (para.coluna > de.coluna) - (para.coluna < de.coluna);
        if (dr != 0 && tem_casa({de.linha + dr, de.coluna})) {
            de = {de.linha + dr, de.coluna};
            passos.emplace_back(dr < 0 ? Sentido::cima : Sentido::baixo, de);
        } else {
            // On the cross, a turn is always open where the column is not.
            de = {de.linha, de.coluna + dc};
            passos.emplace_back(dc < 0 ? Sentido::esquerda : Sentido::direita, de);
        }
    }
    return passos;
}
