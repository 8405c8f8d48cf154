// Runs once per screen (QT_SCALE_FACTOR and the offscreen screen's size, set by the test
// registration): on a screen where the window fits, and on ones where it has to shrink
// (VELARIM_ENCOLHE=1).
#include "janela_de_teste.h"
#include "moldura.h"

#include <cmath>
#include <QLayout>
#include <ranges>

namespace {

class Escala : public testing::Test {
protected:
    void SetUp() override {
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        imagem = janela.grab().toImage();
        fator = fator_pedido();
        encolhe = qEnvironmentVariableIntValue("VELARIM_ENCOLHE") == 1;
        escala = janela.width() / double(janela_plena.width());
    }

    // A widget's rectangle in device pixels of the window's image.
    QRect em_pixels(const QWidget* w) const {
        const QRectF logico(w->mapTo(&janela, QPoint(0, 0)), w->size());
        return QRectF(logico.topLeft() * fator, logico.size() * fator).toRect();
    }

    Velarim janela;
    QImage imagem;
    double fator = 1;
    bool encolhe = false;
    double escala = 1; // the window's own shrinking, read from its width
};

TEST_F(Escala, WindowIsDrawnAtTheScreensFactor) {
    EXPECT_DOUBLE_EQ(janela.devicePixelRatio(), fator);
    if (!encolhe) {
        EXPECT_EQ(janela.size(), janela_plena);
    }
    EXPECT_EQ(imagem.size(), (QSizeF(janela.size()) * fator).toSize());
}

// Where the full window and its frame do not fit the screen, the window is the largest of
// 2 : 3 that does, with every size shrunk by the same factor, and still fixed.
TEST_F(Escala, WindowShrinksByOneFactorOnlyToFitItsScreen) {
    const QRect area = janela.screen()->availableGeometry();
    const QRect moldura = janela.frameGeometry();
    EXPECT_TRUE(area.contains(moldura)) << moldura.height() << " in " << area.height();
    EXPECT_EQ(janela.minimumSize(), janela.maximumSize());
    EXPECT_EQ(janela.width() * 3, janela.height() * 2);
    EXPECT_DOUBLE_EQ(janela.escala(), escala);
    if (!encolhe) {
        EXPECT_EQ(escala, 1);
        return;
    }
    ASSERT_LT(escala, 1);
    // One step larger would not fit.
    const QSize maior = moldura.size() + QSize(2, 3);
    EXPECT_TRUE(maior.width() > area.width() || maior.height() > area.height());

    const auto perto = [&](double medido, double pleno) {
        return std::abs(medido - pleno * escala) <= 1;
    };
    for (const BotaoCasa* casa : janela.botoes() | std::views::values)
        EXPECT_TRUE(perto(casa->width(), lado_da_casa) && perto(casa->height(), lado_da_casa));
    for (const FonteEsperada& f : fontes_esperadas)
        EXPECT_TRUE(perto(unico<QWidget>(janela, f.nome)->font().pixelSize(), f.pixels)) << f.nome;
    for (const char* nome : {"btn_reset", "btn_doacao"})
        EXPECT_TRUE(perto(unico<QWidget>(janela, nome)->height(), altura_dos_botoes)) << nome;
    const auto* tabuleiro = unico<Moldura>(janela, "tabuleiro_frame");
    EXPECT_TRUE(perto(tabuleiro->forma().raio, raio_do_tabuleiro));
    EXPECT_TRUE(perto(tabuleiro->forma().largura_borda, borda_do_tabuleiro));
    // Seven holes and their gaps across the board, and its border on both sides.
    EXPECT_NEAR(tabuleiro->width(), (7 * passo_da_grade + 2 * borda_do_tabuleiro) * escala, 7);
    const QWidget* info = unico<QWidget>(janela, "frame_info");
    EXPECT_TRUE(perto(info->width(), largura_do_placar));
}

TEST_F(Escala, HolesAreCrispDiscsAtEveryFactor) {
    const QColor fundo = fundo_do_tabuleiro;
    const struct {
        Posicao posicao;
        QColor cor;
    } casos[] = {{{2, 2}, azul_da_peca}, {{3, 3}, cinza_da_vazia}};
    for (const auto& caso : casos) {
        const QRect caixa = em_pixels(janela.botoes().at(caso.posicao));
        const double diametro = lado_da_casa * escala * fator;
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

        // Along the diagonal a disc is its side across, a square would be the side times sqrt(2).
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
