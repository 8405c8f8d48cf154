#pragma once

#include <array>
#include <compare>
#include <cstdint>

// The 33-hole cross and its jump rules: a plain value with no toolkit and no I/O.

using Celula = std::int8_t;
inline constexpr Celula sem_casa = -1; // outside the cross; never written
inline constexpr Celula vazia = 0;
inline constexpr Celula peca = 1;

inline constexpr int lado = 7;
inline constexpr int total_casas = 33;
inline constexpr int pecas_iniciais = total_casas - 1; // every hole but the centre

struct Posicao {
    int linha = 0;
    int coluna = 0;
    auto operator<=>(const Posicao&) const = default;
};

using Grade = std::array<std::array<Celula, lado>, lado>;

struct Tabuleiro {
    Grade grid_data{};
    // Kept by the jumps, never recounted; equals the pegs on the board because jumps only go
    // from a peg into an empty hole.
    int pecas_restantes = 0;

    Tabuleiro() { inicializar_dados(); }

    // pecas_iniciais pegs with the centre empty.
    void inicializar_dados();

    // Same row or column, two apart, with a peg in between. Does not look at the end cells:
    // the caller passes a peg as origem and an empty hole as destino. False off the grid.
    bool salto_valido(Posicao origem, Posicao destino) const;

    // Precondition: salto_valido(origem, destino), origem holds a peg and destino is empty.
    void aplicar_salto(Posicao origem, Posicao destino);

    bool existe_movimento() const;

    Celula celula(Posicao p) const { return grid_data[p.linha][p.coluna]; }
};

// The hole set in row-major order; the same for every board.
const std::array<Posicao, total_casas>& casas();

// In the hole set; false for any position off the 7x7 grid, which is never read.
bool tem_casa(Posicao p);
