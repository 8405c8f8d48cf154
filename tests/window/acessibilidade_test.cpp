/*
 * Checks the window as a screen reader and a keyboard player meet it: spoken names and states, Tab
 * order, arrows, focus ring, and where the focus goes after a restart, a refit or a closed box.
 * Keyboard tests send real key events to the focused widget, then let the event loop settle before
 * looking again. Buttons are looked up anew by position or object name after a step that may
 * rebuild the board, since older pointers may be stale. The last test builds its own window, so
 * that the game's real modal boxes open and must be closed from inside their event loop.
 */
#include "caixa_aberta.h"
#include "janela_de_teste.h"
#include "partidas.h"
#include "rota_por_setas.h"
#include "setas.h"

#include <algorithm>
#include <cmath>
#include <QAccessible>
#include <QPointer>
#include <vector>

namespace {

// The placeholder text makes a missing interface show up as a readable mismatch instead of a null
// dereference. Qt owns the returned interface, so nothing is deleted here.
QString acessivel(QWidget* w, QAccessible::Text qual) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(w);
    return interface ? interface->text(qual) : QStringLiteral("<no interface>");
}

TEST_F(JanelaControlada, HolesTellTheirPositionAndStateThroughAccessibility) {
    const auto nome = [&](Posicao p) {
        return acessivel(janela->botoes().at(p), QAccessible::Name);
    };
    const auto estado = [&](Posicao p) {
        return acessivel(janela->botoes().at(p), QAccessible::Description);
    };
    EXPECT_EQ(nome({0, 2}), QStringLiteral("Casa linha 1, coluna 3"));
    EXPECT_EQ(nome({3, 1}), QStringLiteral("Casa linha 4, coluna 2"));
    EXPECT_EQ(nome({6, 4}), QStringLiteral("Casa linha 7, coluna 5"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(janela->botoes().at({3, 1}))->role(),
              QAccessible::Button);
    EXPECT_EQ(estado({3, 1}), QStringLiteral("peça"));
    EXPECT_EQ(estado({3, 3}), QStringLiteral("vazia"));

    pressionar({3, 1});
    EXPECT_EQ(estado({3, 1}), QStringLiteral("peça selecionada"));
    // Pressing another peg moves the selection, so {3, 1} must go back to the plain peg state
    // rather than leave two holes announced as selected.
    pressionar({5, 3});
    EXPECT_EQ(estado({3, 1}), QStringLiteral("peça"));
    EXPECT_EQ(estado({5, 3}), QStringLiteral("peça selecionada"));
    // Selects {3, 1} again and jumps over {3, 2} into the empty centre, which changes the state of
    // three holes at once.
    pressionar({3, 1});
    pressionar({3, 3});
    EXPECT_EQ(estado({3, 1}), QStringLiteral("vazia"));
    EXPECT_EQ(estado({3, 2}), QStringLiteral("vazia"));
    EXPECT_EQ(estado({3, 3}), QStringLiteral("peça"));

    // One jump takes one peg: 32 - 1 = 31. The accessible names must carry the current label text,
    // not the text from the start.
    EXPECT_EQ(acessivel(unico<QWidget>(*janela, "lbl_pecas"), QAccessible::Name),
              QStringLiteral("Peças: 31"));
    EXPECT_EQ(acessivel(unico<QWidget>(*janela, "lbl_instrucao"), QAccessible::Name),
              QStringLiteral("Boa!"));
    EXPECT_EQ(acessivel(unico<QWidget>(*janela, "lbl_tempo"), QAccessible::Name),
              QStringLiteral("Tempo: 00:00"));
    EXPECT_EQ(acessivel(unico<QWidget>(*janela, "btn_reset"), QAccessible::Name),
              QStringLiteral("Reiniciar"));
    EXPECT_EQ(acessivel(unico<QWidget>(*janela, "btn_doacao"), QAccessible::Name),
              QStringLiteral("$ Doação"));
}

// Fixture for tests that depend on the focus. QApplication::focusWidget() is null while no window
// of the application is active, so the window is activated before a test body runs.
class Teclado : public JanelaControlada {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines below already use janela. A fatal
        // failure here makes GoogleTest skip the test body.
        JanelaControlada::SetUp();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    // Falls back to the window when nothing has the focus. Settling afterwards finishes any
    // rebuild the key caused, so the next lookup finds the current widgets.
    void tecla(Qt::Key qual) {
        QWidget* alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : janela.get(), qual);
        concluir_eventos();
    }
};

TEST_F(Teclado, TabWalksTheHolesInRowMajorOrderThenTheTwoButtons) {
    std::vector<QWidget*> ordem;
    for (const Posicao p : casas())
        ordem.push_back(janela->botoes().at(p));
    ordem.push_back(unico<QWidget>(*janela, "btn_reset"));
    ordem.push_back(unico<QWidget>(*janela, "btn_doacao"));
    // Nothing on the board has the focus at first, so Tab number i + 1 lands on ordem[i]: 33
    // holes, then the two buttons, 35 presses in all.
    for (std::size_t i = 0; i < ordem.size(); ++i) {
        tecla(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ordem[i]) << "Tab " << i + 1;
    }
}

TEST_F(Teclado, OpeningJumpPlayedWithTabAndSpaceAlone) {
    // Rows 0 and 1 have 3 holes each and row 2 has 7, which makes 13. Tab 14 reaches {3, 0} and
    // Tab 15 reaches {3, 1}.
    for (int i = 0; i < 15; ++i)
        tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), janela->botoes().at({3, 1}));
    tecla(Qt::Key_Space);
    EXPECT_EQ(janela->selecionado(), (Posicao{3, 1}));
    // Selecting a peg is enough to set the game running; no jump has been made yet.
    EXPECT_TRUE(janela->rodando());
    // The two Tabs pass over {3, 2}, the peg about to be jumped, and stop on the empty centre.
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), janela->botoes().at({3, 3}));
    tecla(Qt::Key_Space);
    EXPECT_EQ(ver(*janela).casas, "--ooo--\n"
                                  "--ooo--\n"
                                  "ooooooo\n"
                                  "o..oooo\n"
                                  "ooooooo\n"
                                  "--ooo--\n"
                                  "--ooo--\n");
    EXPECT_EQ(ver(*janela).pecas, QStringLiteral("Peças: 31"));
}

// The winning game with one Tab onto the board, then arrows and Space alone: every arrow lands
// where the player aimed, the last jump brings up the end box, and the arrows still work on the
// board rebuilt after it.
TEST_F(Teclado, WholeWinPlayedWithArrowsAndSpaceAlone) {
    tecla(Qt::Key_Tab);
    // The test's own record of where the focus should be. Each route starts from it, so it must
    // match the hole the first Tab reaches.
    Posicao foco{0, 2};
    ASSERT_EQ(QApplication::focusWidget(), janela->botoes().at(foco));
    // A failed ASSERT inside this lambda leaves just the lambda, which is why the calls below are
    // wrapped in ASSERT_NO_FATAL_FAILURE.
    const auto ir_e_apertar = [&](Posicao alvo) {
        // The route is worked out once, before the loop changes foco. It is empty when the focus
        // is already on the target: jump 11 ends on {3, 2} and jump 12 starts there, so Space
        // follows with no arrow.
        for (const auto& [sentido, casa] : rota_por_setas(foco, alvo)) {
            tecla(tecla_do_sentido(sentido));
            ASSERT_EQ(QApplication::focusWidget(), janela->botoes().at(casa))
                << "from " << foco.linha << "," << foco.coluna << " to " << casa.linha << ","
                << casa.coluna;
            foco = casa;
        }
        tecla(Qt::Key_Space);
    };
    // For the first jump, {0, 2} to {1, 3} takes Down, Right and Space; {3, 3} then takes Down
    // twice and Space.
    for (std::size_t i = 0; i < vitoria_no_centro.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "jump " << i + 1);
        const auto [origem, destino] = vitoria_no_centro[i];
        ASSERT_NO_FATAL_FAILURE(ir_e_apertar(origem));
        ASSERT_EQ(janela->selecionado(), origem);
        ASSERT_NO_FATAL_FAILURE(ir_e_apertar(destino));
        // No box may appear before jump 31, and then exactly one.
        ASSERT_EQ(caixas.size(), i + 1 == vitoria_no_centro.size() ? 1u : 0u);
    }
    // The recorded view still shows the single peg left, while the window itself is already back
    // at its starting look by now.
    EXPECT_EQ(caixas[0].visto.pecas, QStringLiteral("Peças: 1"));
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Fim"));
    EXPECT_EQ(caixas[0].texto, QStringLiteral("VITÓRIA! Restou apenas uma! 🏆"));
    EXPECT_EQ(ver(*janela), visto_no_inicio());

    ASSERT_EQ(QApplication::focusWidget(), janela->botoes().at({3, 3}));
    tecla(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), janela->botoes().at({3, 2}));
}

// Where the cross ends that way, an arrow keeps the focus on the hole: no wrap into the next row
// and no way off the board to the buttons, as the tab order would go. A modified arrow does
// nothing on the board.
TEST_F(Teclado, ArrowsStayOnTheBoardWhereTheCrossEnds) {
    // The first eight cases aim past an end of the cross. Some target cells, such as {0, 1} left
    // of {0, 2}, lie inside the 7x7 grid but hold no hole. The centre has neighbours on both
    // sides, so in the last two cases the modifier alone must stop the move.
    const struct {
        Posicao casa;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
    } casos[] = {
        {{0, 2}, Qt::Key_Left, {}},
        {{0, 2}, Qt::Key_Up, {}},
        {{6, 4}, Qt::Key_Right, {}},
        {{6, 4}, Qt::Key_Down, {}},
        {{3, 6}, Qt::Key_Right, {}},
        {{3, 0}, Qt::Key_Left, {}},
        {{2, 1}, Qt::Key_Up, {}},
        {{4, 5}, Qt::Key_Down, {}},
        {{3, 3}, Qt::Key_Right, Qt::ShiftModifier},
        {{3, 3}, Qt::Key_Left, Qt::ControlModifier},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.casa.linha << "," << caso.casa.coluna << " key "
                                        << caso.tecla << " modifiers " << caso.modificadores);
        BotaoCasa* casa = janela->botoes().at(caso.casa);
        casa->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(casa->hasFocus());
        QTest::keyClick(casa, caso.tecla, caso.modificadores);
        concluir_eventos();
        EXPECT_EQ(QApplication::focusWidget(), casa);
    }
    // The keypad's arrows are arrows too.
    janela->botoes().at({3, 3})->setFocus(Qt::TabFocusReason);
    // On macOS Qt reports ordinary arrow keys with this modifier too, so a rule that refused any
    // modifier at all would break them.
    QTest::keyClick(janela->botoes().at({3, 3}), Qt::Key_Up, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), janela->botoes().at({2, 3}));
}

TEST_F(Teclado, RestartBySpaceKeepsTheFocusOnTheNewRestartButton) {
    pressionar({3, 1});
    // The restart button comes right after the 33 holes, hence 34 Tabs. The count also relies on
    // the press above leaving the focus off the holes; otherwise Tab would start from {3, 1}.
    for (int i = 0; i < 34; ++i)
        tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), unico<QWidget>(*janela, "btn_reset"));
    tecla(Qt::Key_Space);
    EXPECT_EQ(ver(*janela), visto_no_inicio());
    EXPECT_EQ(QApplication::focusWidget(), unico<QWidget>(*janela, "btn_reset"));
}

// A refit gives the same widgets new sizes: the control the player reached by keyboard keeps the
// focus, never handed to a copy of it nor lost on the way.
TEST_F(Teclado, ARefitLeavesTheFocusOnTheSameControl) {
    // Object names count from 0: Tab reaches {0, 2} and Down reaches {1, 2}, which is casa_1_2.
    const struct {
        const char* nome;
        std::vector<Qt::Key> teclas;
    } casos[] = {
        {"casa_1_2", {Qt::Key_Tab, Qt::Key_Down}},
        {"btn_reset", std::vector<Qt::Key>(34, Qt::Key_Tab)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Takes the focus off the control left by the previous case, so that the Tabs count from
        // the first hole again.
        janela->setFocus(Qt::OtherFocusReason);
        for (const Qt::Key t : caso.teclas)
            tecla(t);
        // QPointer turns null if the widget is destroyed, so the check after the refit can detect
        // that without touching a dead object.
        const QPointer<QWidget> focado = QApplication::focusWidget();
        ASSERT_NE(focado, nullptr);
        ASSERT_EQ(focado->objectName(), caso.nome);
        // Counts the times the focus leaves. A focus that went away and came back would pass the
        // checks on the final state alone.
        struct ContaSaidas : QObject {
            int saidas = 0;
            bool eventFilter(QObject*, QEvent* evento) override {
                saidas += evento->type() == QEvent::FocusOut;
                // False lets the event go on to the control, so watching does not change its
                // behaviour.
                return false;
            }
        } conta;
        focado->installEventFilter(&conta);

        reencaixar();

        if (focado.isNull()) {
            ADD_FAILURE() << "the focused control was destroyed";
            continue;
        }
        EXPECT_EQ(QApplication::focusWidget(), focado.data());
        EXPECT_TRUE(focado->hasFocus());
        EXPECT_EQ(conta.saidas, 0) << "the focus left the control during the refit";
        focado->removeEventFilter(&conta);
    }
}

TEST_F(Teclado, FocusedHoleShowsARingAndKeepsItsLook) {
    BotaoCasa* casa = janela->botoes().at({0, 2});
    const QImage sem_foco = casa->grab().toImage();
    tecla(Qt::Key_Tab);
    ASSERT_TRUE(casa->hasFocus());
    const QImage com_foco = casa->grab().toImage();
    EXPECT_NE(com_foco, sem_foco);
    EXPECT_EQ(casa->aparencia(), Aparencia::peca);
    // In a 45 px hole, (22, 22) is the centre and (22, 1) lies just inside the top edge. Both stay
    // peg blue, so the ring neither fills the hole nor touches its rim.
    EXPECT_EQ(com_foco.pixelColor(22, 22), azul_da_peca);
    EXPECT_EQ(com_foco.pixelColor(22, 1), azul_da_peca);
}

// WCAG contrast ratio of two colours.
double contraste(const QColor& a, const QColor& b) {
    // Each channel is converted from sRGB to linear light before weighting, since the ratio is
    // defined on light and not on stored values.
    const auto luminancia = [](const QColor& cor) {
        const auto canal = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) +
               0.0722 * canal(cor.blueF());
    };
    const double la = luminancia(a);
    const double lb = luminancia(b);
    // Putting the lighter colour on top makes the argument order irrelevant. Equal colours give 1,
    // and black with white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(Teclado, FocusRingStandsOutAtLeastThreeToOneOnEveryLook) {
    pressionar({0, 3}); // selected look
    const struct {
        Posicao casa;
        Aparencia aparencia;
        QColor fundo;
    } casos[] = {{{0, 2}, Aparencia::peca, azul_da_peca},
                 {{3, 3}, Aparencia::vazia, cinza_da_vazia},
                 {{0, 3}, Aparencia::selecionada, amarelo_da_selecao}};
    for (const auto& caso : casos) {
        BotaoCasa* casa = janela->botoes().at(caso.casa);
        ASSERT_EQ(casa->aparencia(), caso.aparencia);
        casa->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(casa->hasFocus());
        const QImage imagem = casa->grab().toImage();
        // The ring runs 4 to 6 px inside the edge, clear of the selected look's border.
        const QPointF centro(imagem.width() / 2.0, imagem.height() / 2.0);
        // Keeps the strongest contrast found in the band, because smoothed pixels at the ring's
        // edges are blends with the background.
        double melhor = 0;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x) {
                // The added 0.5 measures from the pixel's centre. With a 45 px hole the centre is
                // 22.5 and the band runs from 16.5 to 18.5, so in column 22 the rows 4 and 5 from
                // the top are sampled, at 18 and 17.
                const double raio = std::hypot(x + 0.5 - centro.x(), y + 0.5 - centro.y());
                if (raio > centro.x() - 6 && raio < centro.x() - 4)
                    melhor = std::max(melhor, contraste(imagem.pixelColor(x, y), caso.fundo));
            }
        EXPECT_GE(melhor, 3.0) << caso.fundo.name().toStdString();
        // Confirms that the colour used for the contrast is the one really painted in the middle
        // of the hole.
        EXPECT_EQ(imagem.pixelColor(22, 22), caso.fundo);
    }
}

TEST_F(Teclado, NoHoleHasTheFocusUntilTabNorAfterAMousePress) {
    // The cast gives null both when nothing has the focus and when the window itself has it;
    // either is accepted.
    EXPECT_EQ(qobject_cast<BotaoPintado*>(QApplication::focusWidget()), nullptr);
    pressionar({3, 1});
    pressionar({3, 3});
    EXPECT_EQ(qobject_cast<BotaoPintado*>(QApplication::focusWidget()), nullptr);
}

// A player who tabbed onto a hole and then clicks off the controls leaves the holes: the click
// lands on whatever lies under the pointer, and the window takes the focus.
TEST_F(Teclado, AClickOffTheControlsTakesTheFocusBackFromAHole) {
    // Hole centres are mapped to window coordinates, which is what childAt expects below.
    const auto centro = [this](Posicao p) {
        BotaoCasa* casa = janela->botoes().at(p);
        return casa->mapTo(janela.get(), casa->rect().center());
    };
    // The second point joins the column of {2, 0} with the row of {0, 2}, giving grid cell (0, 0),
    // which is on the board but off the cross.
    const std::pair<const char*, QPoint> lugares[] = {
        {"the window's corner", QPoint(5, 5)},
        {"the board's empty corner", QPoint(centro({2, 0}).x(), centro({0, 2}).y())},
    };
    for (const auto& [nome, ponto] : lugares) {
        SCOPED_TRACE(nome);
        janela->botoes().at({3, 1})->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), janela->botoes().at({3, 1}));
        QWidget* debaixo = janela->childAt(ponto);
        ASSERT_NE(debaixo, nullptr);
        ASSERT_EQ(qobject_cast<BotaoPintado*>(debaixo), nullptr);
        // Clicks the widget really found under the point, so the point is mapped back to that
        // widget's own coordinates.
        QTest::mouseClick(debaixo, Qt::LeftButton, {}, debaixo->mapFrom(janela.get(), ponto));
        EXPECT_EQ(QApplication::focusWidget(), janela.get());
    }
}

// The game's own boxes, closed by Space on OK as a keyboard player closes them: the window gets
// the keyboard back, on the control the player used to open the box, as rebuilt.
TEST(TecladoAposCaixa, TheWindowGetsTheKeyboardBackWhereThePlayerWas) {
    // The expected focus is given as an object name because the widget that opened the box may
    // have been replaced by the time it is checked.
    const struct {
        const char* caso;
        std::function<void(Velarim&)> abrir_caixa;
        QString foco_depois;
    } casos[] = {
        {"last jump of a win",
         [](Velarim& janela) {
             // Plays 30 of the 31 jumps with the mouse. The last one is played by keyboard, so the
             // focus is on {3, 3} when the box opens.
             jogar_na_janela(janela,
                             std::span(vitoria_no_centro).first(vitoria_no_centro.size() - 1));
             const auto [origem, destino] = vitoria_no_centro.back();
             for (const Posicao p : {origem, destino}) {
                 janela.botoes().at(p)->setFocus(Qt::TabFocusReason);
                 QTest::keyClick(janela.botoes().at(p), Qt::Key_Space);
             }
         },
         QStringLiteral("casa_3_3")},
        {"donation",
         [](Velarim& janela) {
             QWidget* doacao = unico<QWidget>(janela, "btn_doacao");
             doacao->setFocus(Qt::TabFocusReason);
             QTest::keyClick(doacao, Qt::Key_Space);
         },
         QStringLiteral("btn_doacao")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        Velarim janela;
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // Armed before the box opens, because its timer has to fire inside the box's own event
        // loop. If an ASSERT in the handler fails, the handler returns early and the closer clicks
        // OK itself, so the test does not hang.
        FechadorDeCaixa fechador([](QMessageBox& caixa) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&caixa));
            // On a busy machine the keyboard may still be on the button that opened the box,
            // and Space there would open a second one: wait until OK has it.
            QWidget* ok = caixa.button(QMessageBox::Ok);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == ok; }));
            QTest::keyClick(ok, Qt::Key_Space);
        });
        caso.abrir_caixa(janela);
        // Without a box having been seen, the focus checks below would prove nothing.
        ASSERT_TRUE(fechador.vista().has_value());
        concluir_eventos();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
        const QWidget* foco = QApplication::focusWidget();
        // The focused widget must be a visible descendant of this window, which rules out the
        // window itself and a leftover hidden control.
        EXPECT_TRUE(foco && janela.isAncestorOf(foco) && foco->isVisible());
        EXPECT_EQ(foco ? foco->objectName() : QStringLiteral("<none>"), caso.foco_depois);
    }
}

} // namespace
