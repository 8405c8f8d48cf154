/*
 * Keeps the rules of the cross in one constant layout: it says which cells are holes, gives every
 * new board its pegs, and yields the hole list at compile time. Each board changes its own copy of
 * the grid, so the hole set stays fixed while jumps are played. A caller checks a jump first and
 * then applies it; the search for a remaining jump walks the hole list and stops at the first hit.
 */
#include "tabuleiro.h"

#include <cassert>
#include <cstdlib>

namespace {

constexpr Celula X = sem_casa;

constexpr Grade layout_inicial{{
    {X, X, 1, 1, 1, X, X},
    {X, X, 1, 1, 1, X, X},
    {1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 0, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1},
    {X, X, 1, 1, 1, X, X},
    {X, X, 1, 1, 1, X, X},
}};

constexpr bool na_grade(Posicao p) {
    return p.linha >= 0 && p.linha < lado && p.coluna >= 0 && p.coluna < lado;
}

// The layout must have total_casas holes: 3+3+7+7+7+3+3 = 33. One more would write past the array
// and stop the build; one fewer would leave a false (0, 0) at the end.
constexpr std::array<Posicao, total_casas> listar_casas() {
    std::array<Posicao, total_casas> lista{};
    int i = 0;
    for (int r = 0; r < lado; ++r)
        for (int c = 0; c < lado; ++c)
            if (layout_inicial[r][c] != sem_casa)
                lista[i++] = {r, c};
    return lista;
}

constexpr std::array<Posicao, total_casas> todas_as_casas = listar_casas();

// The cell a jump passes over.
constexpr Posicao meio(Posicao origem, Posicao destino) {
    // Exact only when each sum is even, as for cells two apart: (3, 1) and (3, 3) give (3, 2).
    return {(origem.linha + destino.linha) / 2, (origem.coluna + destino.coluna) / 2};
}

struct Direcao {
    int dr;
    int dc;
};

// Right, left, down, up.
constexpr std::array<Direcao, 4> direcoes{{{0, +2}, {0, -2}, {+2, 0}, {-2, 0}}};

} // namespace

const std::array<Posicao, total_casas>& casas() {
    return todas_as_casas;
}

bool tem_casa(Posicao p) {
    // The grid check comes first so the layout is never indexed out of range.
    return na_grade(p) && layout_inicial[p.linha][p.coluna] != sem_casa;
}

void Tabuleiro::inicializar_dados() {
    grid_data = layout_inicial;
    pecas_restantes = pecas_iniciais;
}

bool Tabuleiro::salto_valido(Posicao origem, Posicao destino) const {
    if (!na_grade(origem) || !na_grade(destino))
        return false;
    const int dr = std::abs(origem.linha - destino.linha);
    const int dc = std::abs(origem.coluna - destino.coluna);
    const bool em_linha = (dr == 2 && dc == 0) || (dc == 2 && dr == 0);
    if (!em_linha)
        return false;
    // A middle cell outside the cross holds sem_casa, so it fails here too: (2, 1) to (0, 1)
    // passes over (1, 1).
    return celula(meio(origem, destino)) == peca;
}

void Tabuleiro::aplicar_salto(Posicao origem, Posicao destino) {
    assert(salto_valido(origem, destino));
    const Posicao pulada = meio(origem, destino);
    grid_data[origem.linha][origem.coluna] = vazia;
    grid_data[pulada.linha][pulada.coluna] = vazia;
    grid_data[destino.linha][destino.coluna] = peca;
    --pecas_restantes;
}

bool Tabuleiro::existe_movimento() const {
    for (const Posicao p : todas_as_casas) {
        if (celula(p) != peca)
            continue;
        for (const Direcao d : direcoes) {
            const Posicao destino{p.linha + d.dr, p.coluna + d.dc};
            // tem_casa must stay first: from (0, 2) upwards the landing row is -2, and celula does
            // no range check.
            if (tem_casa(destino) && celula(destino) == vazia && celula(meio(p, destino)) == peca)
                return true;
        }
    }
    return false;
}
