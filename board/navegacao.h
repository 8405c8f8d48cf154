#pragma once

#include "tabuleiro.h"

// Moving from hole to hole with the arrow keys: a rule of the cross alone, the same for every
// board.

enum class Sentido { cima, baixo, esquerda, direita };

// The nearest hole from de in that direction, along its row or column; de itself where the cross
// ends that way, so a step never wraps and never leaves the board.
Posicao casa_seguinte(Posicao de, Sentido sentido);
