/*
 * Tests the board without a window, first rule by rule and then through whole games. Boards are
 * drawn as text and turned into values, so a case shows the position it is about. The rule tests
 * check the start, the hole set, single jumps and the search for a remaining jump. The game tests
 * play recorded jump lists from the start, checking each jump before it is applied, and compare
 * the running peg count with a fresh count of the grid.
 */
#include "partidas.h"
#include "tabuleiro.h"
#include "tabuleiro_de_texto.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// In these drawings o is a peg, a dot is an empty hole and a dash is a cell outside the cross.
constexpr std::string_view inicial = R"(
    --ooo--
    --ooo--
    ooooooo
    ooo.ooo
    ooooooo
    --ooo--
    --ooo--
)";

// The board is spoiled first, one peg removed and the count set to 5, so the test proves that
// inicializar_dados restores a used board as well as filling a new one.
TEST(Tabuleiro, StartsWith32PegsAndAnEmptyCentre) {
    Tabuleiro tabuleiro;
    tabuleiro.grid_data[0][2] = vazia;
    tabuleiro.pecas_restantes = 5;
    tabuleiro.inicializar_dados();
    // Both sides go through the same text form, so a mismatch can be read as two drawings.
    EXPECT_EQ(texto_do_tabuleiro(tabuleiro), texto_do_tabuleiro(tabuleiro_de_texto(inicial)));
    EXPECT_EQ(tabuleiro.pecas_restantes, 32);
}

// The order matters as well as the members, because the vectors are compared element by element.
// The rows hold 3, 3, 7, 7, 7, 3 and 3 holes.
TEST(Tabuleiro, HoleSetIsTheCrossInRowMajorOrder) {
    const std::vector<Posicao> esperadas{
        {0, 2}, {0, 3}, {0, 4},                                 //
        {1, 2}, {1, 3}, {1, 4},                                 //
        {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, //
        {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, //
        {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, //
        {5, 2}, {5, 3}, {5, 4},                                 //
        {6, 2}, {6, 3}, {6, 4},                                 //
    };
    // Copied into a vector because the expected list is one and the two container types do not
    // compare directly.
    EXPECT_EQ(std::vector<Posicao>(casas().begin(), casas().end()), esperadas);
    // Off each edge of the grid, and the grid's corners outside the cross.
    for (const Posicao fora : {Posicao{-1, 3}, Posicao{7, 3}, Posicao{3, -1}, Posicao{3, 7},
                               Posicao{0, 0}, Posicao{6, 6}})
        EXPECT_FALSE(tem_casa(fora)) << fora.linha << "," << fora.coluna;
}

// Only valido is checked; the jump is not played, so the ends need not be a peg and an empty hole.
struct CasoSalto {
    const char* nome;
    std::string_view figura;
    Posicao origem;
    Posicao destino;
    bool valido;
};

// The centre holds a peg and (4, 4) is empty, so only the diagonal itself can refuse the jump.
constexpr std::string_view diagonal_livre = R"(
    --ooo--
    --ooo--
    ooooooo
    ooooooo
    oooo.oo
    --ooo--
    --ooo--
)";

// A lone peg at (0, 2) with (0, 3) and (0, 4) empty: the distance is right, so only the missing
// peg in the middle can refuse the jump.
constexpr std::string_view sobre_vazia = R"(
    --o..--
    --...--
    .......
    .......
    .......
    --...--
    --...--
)";

// Makes a failing case print its name instead of its bytes.
void PrintTo(const CasoSalto& caso, std::ostream* os) {
    *os << caso.nome;
}

class SaltoValido : public testing::TestWithParam<CasoSalto> {};

// The board is built anew for each case, so no case depends on another.
TEST_P(SaltoValido, AcceptsOnlyTwoApartInLineOverAPeg) {
    const CasoSalto& caso = GetParam();
    const Tabuleiro tabuleiro = tabuleiro_de_texto(caso.figura);
    EXPECT_EQ(tabuleiro.salto_valido(caso.origem, caso.destino), caso.valido);
}

// The four accepted jumps reach the centre from each side. Some refusals isolate one rule: (3, -1)
// to (3, 1) has the right distance and a peg at (3, 0) in the middle, so only the grid check can
// turn it down. For (0, 2) to (-2, 2) the middle would be (-1, 2), which must be refused before it
// is read.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaltoValido,
    testing::Values(CasoSalto{"down_into_centre", inicial, {1, 3}, {3, 3}, true},
                    CasoSalto{"up_into_centre", inicial, {5, 3}, {3, 3}, true},
                    CasoSalto{"right_into_centre", inicial, {3, 1}, {3, 3}, true},
                    CasoSalto{"left_into_centre", inicial, {3, 5}, {3, 3}, true},
                    CasoSalto{"diagonal_over_a_peg", diagonal_livre, {2, 2}, {4, 4}, false},
                    CasoSalto{"one_apart", inicial, {3, 2}, {3, 3}, false},
                    CasoSalto{"three_apart", inicial, {3, 0}, {3, 3}, false},
                    CasoSalto{"four_apart", inicial, {1, 3}, {5, 3}, false},
                    CasoSalto{"over_empty_hole", sobre_vazia, {0, 2}, {0, 4}, false},
                    CasoSalto{"onto_no_hole", inicial, {2, 1}, {0, 1}, false},
                    CasoSalto{"off_the_grid", inicial, {0, 2}, {-2, 2}, false},
                    CasoSalto{"from_off_the_grid", inicial, {3, -1}, {3, 1}, false}),
    [](const testing::TestParamInfo<CasoSalto>& info) { return std::string(info.param.nome); });

TEST(AplicarSalto, EmptiesOriginAndMiddleAndFillsDestination) {
    Tabuleiro tabuleiro;
    // ASSERT stops the test here if the jump is refused, since aplicar_salto may only be called on
    // a valid one.
    ASSERT_TRUE(tabuleiro.salto_valido({3, 1}, {3, 3}));
    tabuleiro.aplicar_salto({3, 1}, {3, 3});
    EXPECT_EQ(texto_do_tabuleiro(tabuleiro), texto_do_tabuleiro(tabuleiro_de_texto(R"(
        --ooo--
        --ooo--
        ooooooo
        o..oooo
        ooooooo
        --ooo--
        --ooo--
    )")));
    // One peg leaves per jump, the one passed over at (3, 2): 32 - 1 = 31.
    EXPECT_EQ(tabuleiro.pecas_restantes, 31);
}

struct CasoMovimento {
    const char* nome;
    std::string_view figura;
    bool existe;
};

void PrintTo(const CasoMovimento& caso, std::ostream* os) {
    *os << caso.nome;
}

// Shares the parameter pattern of SaltoValido, but each case asks about a whole board instead of
// one jump.
class ExisteMovimento : public testing::TestWithParam<CasoMovimento> {};

TEST_P(ExisteMovimento, FindsAJumpOnlyWhereOneIsLeft) {
    // On the stack, so a read off the grid is caught by the address sanitizer.
    const Tabuleiro tabuleiro = tabuleiro_de_texto(GetParam().figura);
    EXPECT_EQ(tabuleiro.existe_movimento(), GetParam().existe);
}

// Each losing board blocks its pegs for a chosen reason. With pegs at (0, 2), (0, 3) and (0, 4),
// the outer two would land on each other and the middle one on (0, 1) or (0, 5), which are no
// holes. In the winning case at the last hole, (6, 4) jumps over (6, 3) into (6, 2), so a search
// that stopped one hole early would miss it.
INSTANTIATE_TEST_SUITE_P(Casos, ExisteMovimento,
                         testing::Values(CasoMovimento{"start", inicial, true},
                                         CasoMovimento{"one_peg", R"(
                        --...--
                        --...--
                        .......
                        .......
                        .....o.
                        --...--
                        --...--)",
                                                       false},
                                         CasoMovimento{"two_pegs_apart", R"(
                        --o..--
                        --...--
                        .......
                        ...o...
                        .......
                        --...--
                        --...--)",
                                                       false},
                                         CasoMovimento{"two_pegs_side_by_side", R"(
                        --...--
                        --...--
                        .......
                        ...oo..
                        .......
                        --...--
                        --...--)",
                                                       true},
                                         CasoMovimento{"only_jump_starts_at_the_last_hole", R"(
                        --...--
                        --...--
                        .......
                        .......
                        .......
                        --...--
                        --.oo--)",
                                                       true},
                                         CasoMovimento{"only_landings_on_no_hole_or_taken", R"(
                        --ooo--
                        --...--
                        .......
                        .......
                        .......
                        --...--
                        --...--)",
                                                       false},
                                         CasoMovimento{"only_landings_off_the_left_edge", R"(
                        --...--
                        --...--
                        o......
                        o......
                        o......
                        --...--
                        --...--)",
                                                       false},
                                         CasoMovimento{"landings_off_the_top", R"(
                        --o..--
                        --...--
                        ..o....
                        .......
                        .......
                        --...--
                        --...--)",
                                                       false},
                                         CasoMovimento{"landings_off_the_bottom_and_right", R"(
                        --...--
                        --...--
                        .......
                        .......
                        ......o
                        --...--
                        --..o--)",
                                                       false}),
                         [](const testing::TestParamInfo<CasoMovimento>& info) {
                             // Used as the test name suffix, so a single board can be picked with
                             // a test filter.
                             return std::string(info.param.nome);
                         });

// Plays a whole list and returns the final board. Before each jump it also checks that the origin
// holds a peg and the destination is empty, which salto_valido does not look at. The checks are
// EXPECT because ASSERT needs a function that returns void; a failed one is recorded and play goes
// on.
template <std::size_t N> Tabuleiro jogar(const std::array<Salto, N>& saltos) {
    Tabuleiro tabuleiro;
    // Counted by index so a failure can say which jump, from 0, went wrong.
    for (std::size_t i = 0; i < N; ++i) {
        const auto [origem, destino] = saltos[i];
        EXPECT_TRUE(tabuleiro.existe_movimento()) << "before jump " << i;
        EXPECT_EQ(tabuleiro.celula(origem), peca) << "jump " << i;
        EXPECT_EQ(tabuleiro.celula(destino), vazia) << "jump " << i;
        EXPECT_TRUE(tabuleiro.salto_valido(origem, destino)) << "jump " << i;
        tabuleiro.aplicar_salto(origem, destino);
    }
    return tabuleiro;
}

// Counts the pegs from the grid itself, so it can disagree with pecas_restantes if a jump ever
// updates one without the other. Each comparison adds 1 for a peg and 0 otherwise.
int pecas_na_grade(const Tabuleiro& tabuleiro) {
    int pecas = 0;
    for (const Posicao p : casas())
        pecas += tabuleiro.celula(p) == peca;
    return pecas;
}

// Going from 32 pegs to 1 takes 31 jumps. A single peg has nothing to jump over, so the search
// must come back empty.
TEST(Partida, WinningGameEndsWithOnePegAndNoJump) {
    const Tabuleiro tabuleiro = jogar(vitoria_no_centro);
    EXPECT_EQ(tabuleiro.pecas_restantes, 1);
    EXPECT_EQ(pecas_na_grade(tabuleiro), 1);
    EXPECT_EQ(tabuleiro.celula({3, 3}), peca);
    EXPECT_FALSE(tabuleiro.existe_movimento());
}

// The numbers in the list names are pegs left, not jumps played: ending with 26 takes 6 jumps, and
// ending with 6 takes 26. Both must be dead ends although several pegs remain.
TEST(Partida, LosingGamesEndWithTheirPegsAndNoJump) {
    const Tabuleiro curta = jogar(derrota_com_26);
    EXPECT_EQ(curta.pecas_restantes, 26);
    EXPECT_EQ(pecas_na_grade(curta), 26);
    EXPECT_FALSE(curta.existe_movimento());

    const Tabuleiro longa = jogar(derrota_com_6);
    EXPECT_EQ(longa.pecas_restantes, 6);
    EXPECT_EQ(pecas_na_grade(longa), 6);
    EXPECT_FALSE(longa.existe_movimento());
}

// Compares only whether each cell is outside the cross, because the pegs differ after a game. A
// jump that touched an outside cell would overwrite its sem_casa with 0 or 1 and show up here.
TEST(Partida, NoJumpEverTouchesACellOutsideTheCross) {
    const Tabuleiro tabuleiro = jogar(vitoria_no_centro);
    const Tabuleiro inicial_;
    for (int r = 0; r < lado; ++r)
        for (int c = 0; c < lado; ++c)
            EXPECT_EQ(tabuleiro.grid_data[r][c] == sem_casa, inicial_.grid_data[r][c] == sem_casa);
}

} // namespace
