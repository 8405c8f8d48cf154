/*
 * Compares the icon painted in code with an image of the SVG, pixel by pixel, then checks that a
 * new window carries an icon with the same centre. Both pictures are brought to 64x64 ARGB first,
 * so their channels can be subtracted directly.
 */
#include "aparencia_esperada.h"
#include "icone.h"
#include "velarim.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

// The window's painted icon and the installed SVG must be the same picture.
TEST(Icone, PaintedIconMatchesTheInstalledSvg) {
    const QImage svg = QImage(ICONE_SVG_PNG).convertToFormat(QImage::Format_ARGB32);
    const QImage pintado =
        icone_velarim().pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32);
    // An image that failed to load is null and has size 0x0, so it stops here.
    ASSERT_EQ(svg.size(), QSize(64, 64));
    ASSERT_EQ(pintado.size(), QSize(64, 64));

    double soma = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QColor a = svg.pixelColor(x, y);
            const QColor b = pintado.pixelColor(x, y);
            soma += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) + std::abs(a.alpha() - b.alpha());
        }
    // The mean difference per channel must stay below 2 of 255, which leaves room for slightly
    // different edge smoothing.
    EXPECT_LT(soma / (64 * 64 * 4), 2.0);
    // Same colours where it matters: a peg, the empty centre.
    EXPECT_EQ(pintado.pixelColor(8, 32), svg.pixelColor(8, 32));
    EXPECT_EQ(pintado.pixelColor(32, 32), svg.pixelColor(32, 32));
    EXPECT_EQ(pintado.pixelColor(32, 32), cinza_da_vazia);
    EXPECT_EQ(pintado.pixelColor(8, 32), azul_da_peca);
}

TEST(Icone, WindowCarriesTheIcon) {
    const Velarim janela;
    EXPECT_FALSE(janela.windowIcon().isNull());
    const QImage imagem = janela.windowIcon().pixmap(QSize(32, 32)).toImage();
    EXPECT_EQ(imagem.pixelColor(16, 16), cinza_da_vazia);
}

} // namespace
