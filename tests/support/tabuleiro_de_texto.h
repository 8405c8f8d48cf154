#pragma once

#include "tabuleiro.h"

#include <string>
#include <string_view>

// Boards as 7-line pictures: 'o' a peg, '.' an empty hole, '-' no hole. Blank lines and
// leading or trailing spaces are ignored; the peg count is counted from the picture.
Tabuleiro tabuleiro_de_texto(std::string_view figura);

std::string texto_do_tabuleiro(const Tabuleiro& tabuleiro);
