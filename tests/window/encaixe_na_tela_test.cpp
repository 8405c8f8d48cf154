// The window's fit to its screen's work area, as plain arithmetic: no toolkit, no screen.
#include "encaixe_na_tela.h"

#include <gtest/gtest.h>
#include <ostream>

std::ostream& operator<<(std::ostream& os, const Encaixe& e) {
    return os << e.largura << "x" << e.altura << " (" << e.fator << ")";
}
// GoogleTest prints both rectangles of a failed comparison through this, size first: {100, 34,
// 448, 694} reads 448x694+100+34, though the tables put x and y first.
std::ostream& operator<<(std::ostream& os, const Retangulo& r) {
    return os << r.largura << "x" << r.altura << "+" << r.x << "+" << r.y;
}

namespace {

// The size moves in steps of 2 x 3 pixels, so both sides stay whole at 2 : 3. In the 1366x696 area
// the frame takes 24 + 1 off the height and leaves 671; 223 steps of 3 fit, which gives 446x669
// and 446 / 500 = 0.892. At 320x480 the shrinking stops, even where that no longer fits.
TEST(Encaixe, LargestTwoByThreeWindowWhoseFrameFitsTheWorkArea) {
    const struct {
        const char* caso;
        Retangulo area;
        // The second number counts towards the height: 750 + 29 + 1 = 780, while the width needs
        // 500 + 1 + 1 = 502.
        Margens moldura;
        Encaixe esperado;
    } casos[] = {
        {"exactly the full size, no frame", {0, 0, 500, 750}, {}, {1.0, 500, 750}},
        {"exactly the full size with its frame", {0, 0, 502, 780}, {1, 29, 1, 1}, {1.0, 500, 750}},
        {"a big screen: never larger than full",
         {0, 0, 3840, 2160},
         {1, 29, 1, 1},
         {1.0, 500, 750}},
        {"one pixel short", {0, 0, 500, 749}, {}, {0.996, 498, 747}},
        {"the window fits, its frame does not",
         {0, 0, 520, 760},
         {10, 10, 10, 10},
         {0.984, 492, 738}},
        {"1366x768, top bar 32 and panel 40", {0, 32, 1366, 696}, {1, 24, 1, 1}, {0.892, 446, 669}},
        {"1920x1080 at 150 %, taskbar, Windows frame",
         {0, 0, 1280, 672},
         {8, 31, 8, 8},
         {0.844, 422, 633}},
        {"1280x720 logical, no bars, no frame", {0, 0, 1280, 720}, {}, {0.96, 480, 720}},
        {"narrow: the width decides", {0, 0, 400, 1000}, {}, {0.8, 400, 600}},
        {"a second screen to the right", {1920, 0, 1024, 600}, {2, 2, 2, 2}, {0.792, 396, 594}},
        {"smaller than the floor", {0, 0, 300, 400}, {1, 24, 1, 1}, {0.64, 320, 480}},
        {"the floor exactly", {0, 0, 322, 505}, {1, 24, 1, 1}, {0.64, 320, 480}},
        {"no area at all", {0, 0, 0, 0}, {}, {0.64, 320, 480}},
    };
    for (const auto& c : casos) {
        const Encaixe e = encaixar(c.area, c.moldura);
        EXPECT_EQ(e.largura, c.esperado.largura) << c.caso;
        EXPECT_EQ(e.altura, c.esperado.altura) << c.caso;
        EXPECT_DOUBLE_EQ(e.fator, c.esperado.fator) << c.caso;
        // Every size scaled by the factor gives the window's own size.
        EXPECT_EQ(escalado(largura_plena, e.fator), e.largura) << c.caso;
        EXPECT_EQ(escalado(altura_plena, e.fator), e.altura) << c.caso;
    }
}

// The size is kept and only the position moves. The area ends at y = 32 + 696 = 728, so a frame
// 694 high may start no lower than 34. One 800 high would have to start at -72; there the top edge
// wins and it starts at 32.
TEST(Encaixe, FrameIsNudgedIntoTheWorkAreaOnlyWhereItLeavesIt) {
    const Retangulo area{0, 32, 1366, 696}; // under a 32 px top bar, over a 40 px panel
    const struct {
        const char* caso;
        Retangulo moldura;
        Retangulo esperado;
    } casos[] = {
        {"inside: stays", {100, 33, 448, 694}, {100, 33, 448, 694}},
        {"touching every edge: stays", {918, 32, 448, 696}, {918, 32, 448, 696}},
        {"under the top bar", {100, 0, 448, 694}, {100, 32, 448, 694}},
        {"under the panel", {100, 70, 448, 694}, {100, 34, 448, 694}},
        {"off the right and the bottom", {1200, 500, 448, 694}, {918, 34, 448, 694}},
        {"off the left", {-50, 33, 448, 694}, {0, 33, 448, 694}},
        {"taller than the area: title bar kept", {100, 300, 448, 800}, {100, 32, 448, 800}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(dentro_da_area(area, c.moldura), c.esperado) << c.caso;

    // An area starting at x = 1920 shows that the limits follow the area's own origin, not zero.
    const Retangulo a_direita{1920, 0, 1024, 600};
    EXPECT_EQ(dentro_da_area(a_direita, {100, 10, 400, 598}), (Retangulo{1920, 2, 400, 598}));
}

// Rounding, not truncation: 14 x 0.64 = 8.96 gives 9, while 5 x 0.64 = 3.2 gives 3.
TEST(Encaixe, SizesScaleToTheNearestPixelAndStayAtFullSize) {
    const struct {
        int pixels;
        double fator;
        int esperado;
    } casos[] = {{45, 1.0, 45}, {7, 1.0, 7},  {45, 0.892, 40}, {2, 0.892, 2},
                 {3, 0.64, 2},  {5, 0.64, 3}, {14, 0.64, 9},   {0, 0.5, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(escalado(c.pixels, c.fator), c.esperado) << c.pixels << " x " << c.fator;
}

} // namespace
