/*
 * Checks the Velarim window through its widgets: size, texts, fonts, geometry, painted pixels,
 * hover colours, repainting, restart and the donation box. The fixture builds and shows a new
 * window for each test, and the tests reach the widgets by object name with unico() or through the
 * map that botoes() returns. Layout is compared as rectangles in window coordinates, and colours
 * are read from grabbed images, so both are judged on what is drawn. Tests that press something
 * compare a ver() snapshot or a picture taken before with one taken after.
 */
#include "caixa_aberta.h"
#include "doacao_config.h"
#include "janela_de_teste.h"
#include "moldura.h"

#include <map>
#include <memory>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>

namespace {

class Janela : public testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so a test runs only with a window
    // that was exposed and laid out. Geometry and pixels read before that point would not be
    // settled.
    void SetUp() override {
        janela = std::make_unique<Velarim>();
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }

    // The labels sit inside nested frames, and geometry() is relative to the parent. Mapping the
    // widget's own origin to the window puts all blocks in one coordinate system, so they can be
    // compared with each other.
    QRect em_janela(const QWidget* w) const {
        return QRect(w->mapTo(janela.get(), QPoint(0, 0)), w->size());
    }

    std::unique_ptr<Velarim> janela;
};

TEST_F(Janela, StartsFixedAt500By750WithItsTitle) {
    EXPECT_EQ(janela->windowTitle(), "Velarim");
    // Size, minimum and maximum are all the same value, which is what keeps the window from being
    // resized by the user or by its layout.
    EXPECT_EQ(janela->size(), janela_plena);
    EXPECT_EQ(janela->minimumSize(), janela_plena);
    EXPECT_EQ(janela->maximumSize(), janela_plena);
}

TEST_F(Janela, StartShowsFullBoardCounterClockAndInstruction) {
    EXPECT_EQ(ver(*janela), visto_no_inicio());
    EXPECT_EQ(unico<QLabel>(*janela, "lbl_pecas")->palette().color(QPalette::WindowText),
              azul_da_peca);
    EXPECT_EQ(unico<QLabel>(*janela, "lbl_tempo")->palette().color(QPalette::WindowText),
              amarelo_da_selecao);
    EXPECT_FALSE(janela->rodando());
    EXPECT_FALSE(janela->selecionado().has_value());
}

TEST_F(Janela, FontsFollowTheWidgetTable) {
    // Segoe UI, and Open Sans where it is missing (as on a Debian desktop).
    const QString face_do_jogo = QFontDatabase::hasFamily(QStringLiteral("Segoe UI"))
                                     ? QStringLiteral("Segoe UI")
                                     : QStringLiteral("Open Sans");
    for (const FonteEsperada& caso : fontes_esperadas) {
        const QWidget* w = unico<QWidget>(*janela, caso.nome);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->font().pixelSize(), caso.pixels) << caso.nome;
        EXPECT_EQ(w->font().bold(), caso.negrito) << caso.nome;
        // font().family() is only the family that was asked for. QFontInfo gives the one the
        // system resolved, so a missing typeface that was silently replaced fails here.
        EXPECT_EQ(QFontInfo(w->font()).family(), face_do_jogo) << caso.nome;
    }
}

TEST_F(Janela, TypefaceIsSegoeUiOrTheHumanistFallbackWithEveryPortugueseLetter) {
    const QFont f = unico<QWidget>(*janela, "lbl_instrucao")->font();
    const QString familia = QFontInfo(f).family();
    EXPECT_TRUE(familia == "Segoe UI" || familia == "Open Sans") << familia.toStdString();
    // inFont() asks whether the font itself has the glyph. Drawing the text would not show a gap,
    // because Qt borrows missing letters from other fonts.
    const QFontMetrics metricas(f);
    for (const QChar letra : QStringLiteral("áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ"))
        EXPECT_TRUE(metricas.inFont(letra)) << QString(letra).toStdString();
}

TEST_F(Janela, HolesSitOnASevenBySevenGridOf55PxCellsWithTheCornersEmpty) {
    const auto* frame = unico<Moldura>(*janela, "tabuleiro_frame");
    ASSERT_NE(frame, nullptr);
    const std::vector<BotaoCasa*> casas = casas_visiveis(*janela);
    ASSERT_EQ(casas.size(), 33u);
    ASSERT_EQ(janela->botoes().size(), 33u);

    // Row 0 has its first hole at column 2, because the corners are empty. Stepping two cells to
    // the left gives the place where cell (0, 0) would be, and every hole is then expected at that
    // origin plus column and row times the step.
    const QPoint origem =
        janela->botoes().at({0, 2})->geometry().topLeft() - QPoint(2 * passo_da_grade, 0);
    for (BotaoCasa* b : casas) {
        const Posicao p = b->posicao();
        EXPECT_EQ(janela->botoes().at(p), b);
        EXPECT_EQ(b->parentWidget(), frame);
        EXPECT_EQ(b->size(), QSize(lado_da_casa, lado_da_casa));
        EXPECT_EQ(b->geometry().topLeft(),
                  origem + QPoint(p.coluna * passo_da_grade, p.linha * passo_da_grade))
            << p.linha << "," << p.coluna;
    }
    // Half the gap around each hole, inside the border.
    const int em_volta = borda_do_tabuleiro + (passo_da_grade - lado_da_casa) / 2;
    EXPECT_EQ(origem, QPoint(em_volta, em_volta));
    const int lado_do_tabuleiro = 7 * passo_da_grade + 2 * borda_do_tabuleiro;
    EXPECT_EQ(frame->size(), QSize(lado_do_tabuleiro, lado_do_tabuleiro));
    // Rows and columns 0, 1, 5 and 6 cross in 16 cells, the four 2 by 2 corners. Taking them from
    // the 49 cells of the grid leaves the 33 holes counted above.
    for (const int r : {0, 1, 5, 6})
        for (const int c : {0, 1, 5, 6}) {
            const QPoint centro = origem + QPoint(c, r) * passo_da_grade + QPoint(22, 22);
            // childAt() returns whatever widget lies at the point, or null. The cast narrows the
            // check to hole buttons, so some other child in a corner would not fail it.
            EXPECT_EQ(qobject_cast<BotaoCasa*>(frame->childAt(centro)), nullptr) << r << "," << c;
        }
}

TEST_F(Janela, HolesArePaintedDiscsInTheirLookColours) {
    auto* frame = unico<Moldura>(*janela, "tabuleiro_frame");
    // The holes are children of the frame, so their geometry is in the frame's coordinates and
    // indexes this image directly, as long as one logical pixel is one image pixel.
    const QImage imagem = frame->grab().toImage();
    const auto centro = [&](Posicao p) { return janela->botoes().at(p)->geometry().center(); };
    EXPECT_EQ(imagem.pixelColor(centro({2, 2})), azul_da_peca);
    EXPECT_EQ(imagem.pixelColor(centro({3, 3})), cinza_da_vazia);
    // Just inside the corner of the box the frame shows through: a disc, not a square.
    const QPoint canto = janela->botoes().at({2, 2})->geometry().topLeft() + QPoint(3, 3);
    EXPECT_EQ(imagem.pixelColor(canto), fundo_do_tabuleiro);
    // Edge midpoints are inside the disc.
    const QRect caixa = janela->botoes().at({2, 2})->geometry();
    EXPECT_EQ(imagem.pixelColor(QPoint(caixa.center().x(), caixa.top() + 1)), azul_da_peca);
}

// The ring is probed from the top and left edges inwards. Pixel 1 must be white and pixel 5
// already yellow, so the ring has to end between them, while the centre at (22, 22) shows the
// fill.
TEST_F(Janela, SelectedLookIsAYellowDiscWithAWhiteRing) {
    BotaoCasa* casa = janela->botoes().at({3, 1});
    casa->definir_aparencia(Aparencia::selecionada);
    const QImage imagem = casa->grab().toImage();
    EXPECT_EQ(imagem.pixelColor(22, 22), amarelo_da_selecao);
    EXPECT_EQ(imagem.pixelColor(22, 1), branco_puro);
    EXPECT_EQ(imagem.pixelColor(1, 22), branco_puro);
    EXPECT_EQ(imagem.pixelColor(22, 5), amarelo_da_selecao);
}

TEST_F(Janela, WidgetsStackInTheirOrderWithTheirSpacing) {
    const QRect info = em_janela(unico<QWidget>(*janela, "frame_info"));
    const QRect instrucao = em_janela(unico<QWidget>(*janela, "lbl_instrucao"));
    const QRect tabuleiro = em_janela(unico<QWidget>(*janela, "tabuleiro_frame"));
    const QRect reset = em_janela(unico<QWidget>(*janela, "btn_reset"));
    const QRect doacao = em_janela(unico<QWidget>(*janela, "btn_doacao"));
    // QRect::bottom() is y + height - 1 for historical reasons, which would make every gap one
    // pixel too large. This gives the first row below the block.
    const auto abaixo = [](const QRect& r) { return r.y() + r.height(); };

    // Where a player sees each block, from the top of the window, in pixels: the bar is 25 px
    // and the instruction line 20 px tall in Open Sans at 18 and 14 px.
    EXPECT_EQ(info.y(), 20);
    EXPECT_EQ(info.x(), 40);
    EXPECT_EQ(info.width(), largura_do_placar);
    EXPECT_EQ(instrucao.y(), 65);
    EXPECT_EQ(tabuleiro.y(), 115);
    // The positions chain together: the bar ends at 20 + 25 = 45 and the line starts 20 lower at
    // 65; the line ends at 85 and the board starts 30 lower at 115. Between the buttons, 619 - 30
    // - 544 leaves a button height of 45. Changing the height of one block moves everything below
    // it.
    EXPECT_EQ(reset.y(), 544);
    EXPECT_EQ(doacao.y(), 619);
    EXPECT_EQ(doacao.y() - abaixo(reset), 30) << "the gap between the two buttons";
    EXPECT_LE(abaixo(doacao), janela_plena.height());
    EXPECT_EQ(reset.height(), altura_dos_botoes);
    EXPECT_EQ(doacao.height(), altura_dos_botoes);
    // Centres are integers, so one pixel of rounding is allowed. A block 100 wide at x = 200
    // covers 200 to 299 and reports 249, where half of 500 is 250.
    for (const QRect& r : {instrucao, tabuleiro, reset, doacao})
        EXPECT_NEAR(r.center().x(), janela_plena.width() / 2, 1);

    const QRect pecas = em_janela(unico<QWidget>(*janela, "lbl_pecas"));
    const QRect tempo = em_janela(unico<QWidget>(*janela, "lbl_tempo"));
    EXPECT_EQ(pecas.x(), info.x() + 20);
    EXPECT_EQ(tempo.x() + tempo.width(), info.x() + info.width() - 20);
    // The texts fit in their labels.
    for (const char* nome : {"lbl_pecas", "lbl_tempo", "lbl_instrucao"}) {
        const auto* l = unico<QLabel>(*janela, nome);
        // A label narrower than its text would cut it off without any error, so the width is
        // compared with the measured advance of the current text.
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << nome;
    }
}

TEST_F(Janela, HolesTurnLightBlueUnderThePointerInEveryLook) {
    for (const Aparencia aparencia : {Aparencia::peca, Aparencia::vazia, Aparencia::selecionada}) {
        BotaoCasa* casa = janela->botoes().at({4, 4});
        casa->definir_aparencia(aparencia);
        // The event is built by hand and sent synchronously, so no real pointer is needed and the
        // hover state has changed by the time the colour is read.
        QEnterEvent entrada(QPointF(22, 22), QPointF(22, 22), QPointF(22, 22));
        QApplication::sendEvent(casa, &entrada);
        EXPECT_EQ(cor_em(*casa, {22, 22}), azul_sob_o_cursor) << static_cast<int>(aparencia);
        // The same hole is used for all three looks, so the pointer has to leave again before the
        // next round. Otherwise that round would start already hovered.
        QEvent saida(QEvent::Leave);
        QApplication::sendEvent(casa, &saida);
        EXPECT_NE(cor_em(*casa, {22, 22}), azul_sob_o_cursor) << static_cast<int>(aparencia);
    }
}

TEST_F(Janela, RestartDarkensUnderThePointerAndDonationDoesNot) {
    // The donation button has the same colour in both fields, which is how the table says that
    // hovering must leave it unchanged.
    struct Caso {
        const char* nome;
        QColor parado;
        QColor sob_cursor;
    };
    for (const Caso caso :
         {Caso{"btn_reset", vermelho_do_reiniciar, vermelho_do_reiniciar_sob_o_cursor},
          Caso{"btn_doacao", ambar_da_doacao, ambar_da_doacao}}) {
        QWidget* botao = unico<QWidget>(*janela, caso.nome);
        const QPoint ponto(6, botao->height() / 2); // left of the text, inside the corners
        EXPECT_EQ(cor_em(*botao, ponto), caso.parado) << caso.nome;
        const QPointF local(ponto);
        QEnterEvent entrada{local, local, local};
        QApplication::sendEvent(botao, &entrada);
        EXPECT_EQ(cor_em(*botao, ponto), caso.sob_cursor) << caso.nome;
    }
}

// A widget that moves has the whole window painted again: at a fractional pixel ratio on Wayland
// Qt's partial repaints leave slivers of its old place on screen. The line takes the width of
// its new text at a selection, far from the bottom of the board and the buttons.
TEST_F(Janela, AWidgetThatMovesHasTheWholeWindowPainted) {
    struct ContaPinturas : QObject {
        int pinturas = 0;
        // Returning false passes the event on, so the watched widget still paints itself while it
        // is being counted.
        bool eventFilter(QObject*, QEvent* evento) override {
            pinturas += evento->type() == QEvent::Paint;
            return false;
        }
    };
    // Paints still pending from showing the window are worked off before the filters go in.
    // Counted later, they would pass for the repaint this test is looking for.
    concluir_eventos();
    const QWidget* linha = unico<QWidget>(*janela, "lbl_instrucao");
    const QRect antes = linha->geometry();
    // The filters are installed by address. A std::map does not move its entries when another is
    // added, so the first pointer stays valid after the second insertion. A filter that is
    // destroyed is removed from the object it watched, so the window can outlive the map.
    std::map<QString, ContaPinturas> longe;
    janela->botoes().at({6, 4})->installEventFilter(&longe["casa_6_4"]);
    unico<QWidget>(*janela, "btn_doacao")->installEventFilter(&longe["btn_doacao"]);

    janela->clique_casa(1, 3);
    concluir_eventos();

    // This has to be fatal: if the line kept its geometry, the paint counts below would say
    // nothing about a widget that moves.
    ASSERT_NE(linha->geometry(), antes) << "the line did not move, so this proves nothing";
    for (const auto& [nome, conta] : longe)
        EXPECT_GT(conta.pinturas, 0) << nome.toStdString() << " was not painted again";
}

TEST_F(Janela, RestartBeforeAnyMoveRebuildsTheSameStartState) {
    // Kept only as an address to search for later. It must not be dereferenced after the restart,
    // since the button it names is expected to be gone.
    const BotaoCasa* antigo = janela->botoes().at({3, 3});
    // Counts every descendant widget, hidden ones included. An equal count after the restart shows
    // that no part of the old tree was left behind, which the count of visible holes alone could
    // not show.
    const auto vivos_antes = janela->findChildren<QWidget*>().size();
    const QImage tela_antes = janela->grab().toImage();
    clicar(unico<QWidget>(*janela, "btn_reset"));
    // The new tree stands as soon as the handler returns.
    EXPECT_EQ(casas_visiveis(*janela).size(), 33u);
    concluir_eventos();

    EXPECT_EQ(ver(*janela), visto_no_inicio());
    EXPECT_TRUE(janela->grab().toImage() == tela_antes) << "the rebuilt window looks different";
    EXPECT_EQ(janela->findChildren<QWidget*>().size(), vivos_antes);
    EXPECT_FALSE(janela->findChildren<BotaoCasa*>().contains(antigo));
    for (const auto& [posicao, botao] : janela->botoes()) {
        EXPECT_TRUE(janela->findChildren<BotaoCasa*>().contains(botao));
        EXPECT_TRUE(botao->isVisible());
        EXPECT_EQ(botao->posicao(), posicao);
    }
}

TEST_F(Janela, DonationBoxIsAWarningWithThreeLinesAndChangesNothing) {
    const Visto antes = ver(*janela);
    // The closer has to exist before the press. Its view is already filled when clicar() returns,
    // so the box is opened and read during the press itself.
    FechadorDeCaixa fechador;
    clicar(unico<QWidget>(*janela, "btn_doacao"));
    ASSERT_TRUE(fechador.vista().has_value());
    EXPECT_EQ(fechador.vista()->titulo, QStringLiteral("Doação"));
    EXPECT_EQ(fechador.vista()->icone, QMessageBox::Warning);
    EXPECT_EQ(fechador.vista()->botoes, 1);
    EXPECT_EQ(fechador.vista()->texto, QStringLiteral("Ajude a manter este app\n"
                                                      "Envie um PIX de qualquer valor para\n"
                                                      "CPF ") +
                                           QString::fromUtf8(pix_cpf) + " - " +
                                           QString::fromUtf8(pix_nome));
    // Checks the shape only: three groups of three digits split by dots, then a hyphen and two
    // digits. It does not verify the check digits.
    EXPECT_TRUE(
        QString::fromUtf8(pix_cpf).contains(QRegularExpression(R"(^\d{3}\.\d{3}\.\d{3}-\d{2}$)")));
    concluir_eventos();
    EXPECT_EQ(ver(*janela), antes);
    EXPECT_FALSE(janela->rodando());
}

} // namespace
