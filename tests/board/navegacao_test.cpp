/*
 * Checks single arrow steps on the cross in two ways. A table of named cases pins chosen steps to
 * positions written out by hand, and a sweep then tries every hole in every direction against the
 * neighbour worked out from the hole set. The table gives readable examples of edges and corners;
 * the sweep covers the holes the table leaves out and adds the round trip back.
 */
#include "navegacao.h"

#include <gtest/gtest.h>

namespace {

// One step and where it must land. When para equals de, the step is expected to stay put.
struct CasoPasso {
    const char* nome;
    Posicao de;
    Sentido sentido;
    Posicao para;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failure would show the case as raw bytes.
void PrintTo(const CasoPasso& caso, std::ostream* os) {
    *os << caso.nome;
}

class CasaSeguinte : public testing::TestWithParam<CasoPasso> {};

// Runs once for each entry of the table below.
TEST_P(CasaSeguinte, StepsToTheNeighbourOrStaysWhereTheCrossEnds) {
    const CasoPasso& caso = GetParam();
    EXPECT_EQ(casa_seguinte(caso.de, caso.sentido), caso.para);
}

using enum Sentido;
// Coordinates are row then column, so cima lowers the first number: (3, 3) goes to (2, 3). In the
// inner corner cases the next cell is on the grid but not in the cross: (2, 1) upwards would reach
// (1, 1).
INSTANTIATE_TEST_SUITE_P(Casos, CasaSeguinte,
                         testing::Values(
                             // Through the middle, every way.
                             CasoPasso{"centre_up", {3, 3}, cima, {2, 3}},
                             CasoPasso{"centre_down", {3, 3}, baixo, {4, 3}},
                             CasoPasso{"centre_left", {3, 3}, esquerda, {3, 2}},
                             CasoPasso{"centre_right", {3, 3}, direita, {3, 4}},
                             CasoPasso{"left_arm_tip_right", {3, 0}, direita, {3, 1}},
                             CasoPasso{"into_the_top_arm", {2, 2}, cima, {1, 2}},
                             CasoPasso{"out_of_the_top_arm", {1, 4}, baixo, {2, 4}},
                             CasoPasso{"into_the_right_arm", {4, 4}, direita, {4, 5}},
                             // The ends of the four arms.
                             CasoPasso{"top_tip_up", {0, 3}, cima, {0, 3}},
                             CasoPasso{"top_left_corner_left", {0, 2}, esquerda, {0, 2}},
                             CasoPasso{"top_right_corner_right", {0, 4}, direita, {0, 4}},
                             CasoPasso{"bottom_tip_down", {6, 3}, baixo, {6, 3}},
                             CasoPasso{"bottom_left_corner_down", {6, 2}, baixo, {6, 2}},
                             CasoPasso{"left_tip_left", {3, 0}, esquerda, {3, 0}},
                             CasoPasso{"left_arm_top_up", {2, 0}, cima, {2, 0}},
                             CasoPasso{"right_tip_right", {3, 6}, direita, {3, 6}},
                             CasoPasso{"right_arm_bottom_down", {4, 6}, baixo, {4, 6}},
                             // The inner corners, where the next cell that way is no hole.
                             CasoPasso{"arm_side_up_into_a_corner", {2, 1}, cima, {2, 1}},
                             CasoPasso{"arm_side_down_into_a_corner", {4, 5}, baixo, {4, 5}},
                             CasoPasso{"top_arm_left_into_a_corner", {1, 2}, esquerda, {1, 2}},
                             CasoPasso{"bottom_arm_right_into_a_corner", {5, 4}, direita, {5, 4}},
                             // Not a hole: nothing to step from.
                             CasoPasso{"from_a_corner_cell", {0, 0}, direita, {0, 0}},
                             CasoPasso{"from_off_the_grid", {-1, 3}, baixo, {-1, 3}}),
                         [](const testing::TestParamInfo<CasoPasso>& info) {
                             // The name becomes part of the test's own name, so each must be
                             // unique and use only letters, digits and underscores.
                             return std::string(info.param.nome);
                         });

// Pairs the directions both ways, so applying it twice gives back the first one.
Sentido oposto(Sentido sentido) {
    switch (sentido) {
    case cima:
        return baixo;
    case baixo:
        return cima;
    case esquerda:
        return direita;
    case direita:
        return esquerda;
    }
    // Reached only by a value outside the four enumerators, since each of those has returned
    // above.
    return sentido;
}

// From every hole, every way: a step lands on the hole next along that line, or stays where there
// is none, and the opposite key undoes it.
TEST(CasaSeguinte, EveryStepIsOneCellAlongItsLineAndTheOppositeKeyUndoesIt) {
    // 33 holes by 4 directions makes 132 steps.
    for (const Posicao de : casas()) {
        for (const Sentido sentido : {cima, baixo, esquerda, direita}) {
            const Posicao para = casa_seguinte(de, sentido);
            // Adds the hole and the direction's number to any failure in this round, which would
            // otherwise not say which of the steps broke. The numbers follow the enum: 0 is up, 1
            // down, 2 left, 3 right.
            SCOPED_TRACE(testing::Message() << "from " << de.linha << "," << de.coluna << " way "
                                            << static_cast<int>(sentido));
            // Worked out here again, so the expected cell does not come from the function under
            // test.
            const int dr = sentido == cima ? -1 : sentido == baixo ? 1 : 0;
            const int dc = sentido == esquerda ? -1 : sentido == direita ? 1 : 0;
            const Posicao vizinha{de.linha + dr, de.coluna + dc};
            // The neighbour may lie off the grid, such as (-1, 3) above (0, 3); tem_casa answers
            // false for it without reading the grid.
            if (tem_casa(vizinha)) {
                EXPECT_EQ(para, vizinha);
                // Holds because both ends are holes: (3, 3) up to (2, 3), then down to (3, 3). It
                // cannot be asked of a step that stayed put, as the opposite key may well move
                // from there.
                EXPECT_EQ(casa_seguinte(para, oposto(sentido)), de);
            } else {
                // From (0, 3) upwards there is no hole, so the answer must be (0, 3) itself.
                EXPECT_EQ(para, de);
            }
        }
    }
}

} // namespace
