/*
 * Converts board pictures to boards and back, so tests can write and compare positions as text.
 * Reading trims each line, skips blank ones, fills the rows from the top and counts pegs on the
 * way; a wrong size or an unknown character throws std::invalid_argument. Writing ends every row
 * with a newline, and its output can be read back.
 */
#include "tabuleiro_de_texto.h"

#include <sstream>
#include <stdexcept>

namespace {
std::string aparado(const std::string& linha) {
    const auto inicio = linha.find_first_not_of(" \t");
    if (inicio == std::string::npos)
        return {};
    const auto fim = linha.find_last_not_of(" \t");
    return linha.substr(inicio, fim - inicio + 1);
}
} // namespace

Tabuleiro tabuleiro_de_texto(std::string_view figura) {
    Tabuleiro tabuleiro;
    // Cleared first, because the loop adds one for each 'o'.
    tabuleiro.pecas_restantes = 0;
    std::istringstream entrada{std::string(figura)};
    std::string linha;
    int r = 0;
    while (std::getline(entrada, linha)) {
        linha = aparado(linha);
        if (linha.empty())
            continue;
        // Testing r first also keeps an eighth row from being written past the grid.
        if (r >= lado || linha.size() != static_cast<std::size_t>(lado))
            throw std::invalid_argument("board picture must be 7 lines of 7 cells: " + linha);
        for (int c = 0; c < lado; ++c) {
            switch (linha[c]) {
            case 'o':
                tabuleiro.grid_data[r][c] = peca;
                ++tabuleiro.pecas_restantes;
                break;
            case '.':
                tabuleiro.grid_data[r][c] = vazia;
                break;
            case '-':
                tabuleiro.grid_data[r][c] = sem_casa;
                break;
            default:
                throw std::invalid_argument("unknown cell in board picture: " + linha);
            }
        }
        ++r;
    }
    if (r != lado)
        throw std::invalid_argument("board picture must have 7 lines");
    return tabuleiro;
}

// A cell that is neither peca nor vazia is written as '-'.
std::string texto_do_tabuleiro(const Tabuleiro& tabuleiro) {
    std::string texto;
    for (const auto& linha : tabuleiro.grid_data) {
        for (const Celula celula : linha)
            texto += celula == peca ? 'o' : celula == vazia ? '.' : '-';
        texto += '\n';
    }
    return texto;
}
