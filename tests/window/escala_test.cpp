// Runs once per screen scale factor (QT_SCALE_FACTOR, set by the test registration).
#include "janela_de_teste.h"

#include <cmath>
#include <QLayout>

namespace {

class Escala : public testing::Test {
protected:
    void SetUp() override {
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        imagem = janela.grab().toImage();
        fator = fator_pedido();
    }

    // A widget's rectangle in device pixels of the window's image.
    QRect em_pixels(const QWidget* w) const {
        const QRectF logico(w->mapTo(&janela, QPoint(0, 0)), w->size());
        return QRectF(logico.topLeft() * fator, logico.size() * fator).toRect();
    }

    Velarim janela;
    QImage imagem;
    double fator = 1;
};

TEST_F(Escala, WindowIsDrawnAtTheScreensFactor) {
    EXPECT_DOUBLE_EQ(janela.devicePixelRatio(), fator);
    EXPECT_EQ(janela.size(), QSize(500, 750));
    EXPECT_EQ(imagem.size(), (QSizeF(500, 750) * fator).toSize());
}

TEST_F(Escala, HolesAreCrispDiscsAtEveryFactor) {
    const QColor fundo("#1e1e1e");
    const struct {
        Posicao posicao;
        QColor cor;
    } casos[] = {{{2, 2}, QColor("#3B82F6")}, {{3, 3}, QColor("#2B2B2B")}};
    for (const auto& caso : casos) {
        const QRect caixa = em_pixels(janela.botoes().at(caso.posicao));
        const double diametro = 45 * fator;
        ASSERT_NEAR(caixa.width(), diametro, 1);

        // Across the middle: the full diameter in the fill, with at most two blended pixels
        // at each edge (an upscaled image would blur wider).
        const int y = caixa.center().y();
        int cheios = 0;
        int misturados = 0;
        for (int x = caixa.left() - 3; x <= caixa.right() + 3; ++x) {
            const QColor c = imagem.pixelColor(x, y);
            if (c == caso.cor)
                ++cheios;
            else if (c != fundo)
                ++misturados;
        }
        EXPECT_NEAR(cheios, diametro, 2) << caso.posicao.linha << "," << caso.posicao.coluna;
        EXPECT_LE(misturados, 4) << caso.posicao.linha << "," << caso.posicao.coluna;

        // Along the diagonal a disc is 45 px across, a square would be 45 * sqrt(2).
        int na_diagonal = 0;
        for (int i = 0; i < caixa.width(); ++i)
            na_diagonal += imagem.pixelColor(caixa.left() + i, caixa.top() + i) == caso.cor;
        EXPECT_NEAR(na_diagonal, diametro / std::sqrt(2.0), 2);
        EXPECT_EQ(imagem.pixelColor(caixa.topLeft() + QPoint(2, 2)), fundo);
    }
}

TEST_F(Escala, TextsFitAndNothingIsCutOff) {
    const QRect janela_px(QPoint(0, 0), imagem.size());
    for (const char* nome : {"frame_info", "lbl_pecas", "lbl_tempo", "lbl_instrucao",
                             "tabuleiro_frame", "btn_reset", "btn_doacao"}) {
        const QWidget* w = unico<QWidget>(janela, nome);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(janela_px.contains(em_pixels(w))) << nome;
    }
    for (const char* nome : {"lbl_pecas", "lbl_tempo", "lbl_instrucao"}) {
        const auto* l = unico<QLabel>(janela, nome);
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << nome;
        EXPECT_GE(l->height(), l->fontMetrics().height()) << nome;
    }
    for (const char* nome : {"btn_reset", "btn_doacao"}) {
        const auto* b = unico<QAbstractButton>(janela, nome);
        EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 10) << nome;
    }
    // The longest counter and clock texts still leave a gap between them.
    unico<QLabel>(janela, "lbl_pecas")->setText(QStringLiteral("Peças: 32"));
    unico<QLabel>(janela, "lbl_tempo")->setText(QStringLiteral("Tempo: 100:00"));
    unico<QWidget>(janela, "frame_info")->layout()->activate();
    const QRect pecas = em_pixels(unico<QWidget>(janela, "lbl_pecas"));
    const QRect tempo = em_pixels(unico<QWidget>(janela, "lbl_tempo"));
    EXPECT_LT(pecas.right(), tempo.left());
    const auto* tempo_l = unico<QLabel>(janela, "lbl_tempo");
    EXPECT_GE(tempo_l->width(), tempo_l->fontMetrics().horizontalAdvance(tempo_l->text()));
}

} // namespace
