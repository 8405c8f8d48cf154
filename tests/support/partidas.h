#pragma once

#include "tabuleiro.h"

#include <array>
#include <utility>

// Known games from the start position, as (origem, destino) jumps.
using Salto = std::pair<Posicao, Posicao>;

// Wins with the last peg in the centre: every peg but one taken.
inline constexpr std::array<Salto, pecas_iniciais - 1> vitoria_no_centro{{
    {{1, 3}, {3, 3}}, {{2, 1}, {2, 3}}, {{0, 2}, {2, 2}}, {{0, 4}, {0, 2}}, {{2, 3}, {2, 1}},
    {{2, 0}, {2, 2}}, {{2, 4}, {0, 4}}, {{2, 6}, {2, 4}}, {{3, 2}, {1, 2}}, {{0, 2}, {2, 2}},
    {{3, 0}, {3, 2}}, {{3, 2}, {1, 2}}, {{3, 4}, {3, 2}}, {{3, 6}, {3, 4}}, {{3, 4}, {1, 4}},
    {{0, 4}, {2, 4}}, {{4, 2}, {2, 2}}, {{1, 2}, {3, 2}}, {{4, 0}, {4, 2}}, {{4, 3}, {4, 1}},
    {{5, 4}, {3, 4}}, {{4, 6}, {4, 4}}, {{6, 2}, {4, 2}}, {{3, 2}, {5, 2}}, {{6, 4}, {6, 2}},
    {{6, 2}, {4, 2}}, {{4, 1}, {4, 3}}, {{4, 3}, {4, 5}}, {{2, 4}, {4, 4}}, {{4, 5}, {4, 3}},
    {{5, 3}, {3, 3}},
}};

// The same game but for the last jump, which leaves the peg at (6, 3).
inline constexpr Salto ultimo_salto_fora_do_centro{{4, 3}, {6, 3}};

// After the first 29 jumps of that game, this one strands two pegs at (4, 6) and (5, 3).
inline constexpr Salto salto_que_deixa_duas{{4, 4}, {4, 6}};

// The shortest game with no jump left: 26 pegs.
inline constexpr std::array<Salto, 6> derrota_com_26{{
    {{1, 3}, {3, 3}},
    {{4, 3}, {2, 3}},
    {{3, 1}, {3, 3}},
    {{3, 4}, {3, 2}},
    {{3, 6}, {3, 4}},
    {{6, 3}, {4, 3}},
}};

// No jump left after 26 jumps, with 6 pegs.
inline constexpr std::array<Salto, 26> derrota_com_6{{
    {{1, 3}, {3, 3}}, {{2, 1}, {2, 3}}, {{0, 2}, {2, 2}}, {{0, 4}, {0, 2}}, {{2, 3}, {2, 1}},
    {{2, 0}, {2, 2}}, {{2, 4}, {0, 4}}, {{2, 6}, {2, 4}}, {{3, 2}, {1, 2}}, {{0, 2}, {2, 2}},
    {{3, 0}, {3, 2}}, {{3, 2}, {1, 2}}, {{3, 4}, {3, 2}}, {{3, 6}, {3, 4}}, {{3, 4}, {1, 4}},
    {{0, 4}, {2, 4}}, {{4, 2}, {2, 2}}, {{1, 2}, {3, 2}}, {{4, 0}, {4, 2}}, {{4, 2}, {2, 2}},
    {{4, 4}, {4, 2}}, {{4, 6}, {4, 4}}, {{5, 2}, {3, 2}}, {{2, 2}, {4, 2}}, {{5, 4}, {5, 2}},
    {{5, 2}, {3, 2}},
}};
