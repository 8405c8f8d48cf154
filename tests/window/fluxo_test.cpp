/*
 * Plays the game window through scripted presses, finger taps and whole games, then compares what
 * it shows with what the rules call for. Two tables carry most of the work: one lists short press
 * sequences with the board, texts, colour and selection they must leave, the other lists full
 * games with the end box they must bring up. The remaining tests cover hover after a tap, the
 * first press and a restart. Boards are compared as text, seven rows of seven marks: 'o' a peg,
 * '.' an empty hole, '*' the selected peg, '-' no hole. The boxes a game opens are collected in
 * caixas, so a test can check both that one came and that none did.
 */
#include "janela_de_teste.h"
#include "partidas.h"

namespace {

// Colours of the instruction line in the table below: white while a selected peg waits for its
// destination, green after a jump, red after a refused move.
const QColor branco = branco_puro;
const QColor verde = verde_do_acerto;
const QColor vermelho = vermelho_do_erro;
const QColor padrao; // invalid: the theme's own text colour, known only once the app runs

// The start board after the peg at row 3, column 1 jumps into the centre: columns 1 and 2 of row 3
// are empty, column 3 is filled, and 31 pegs remain.
const char* apos_salto_3_1 = "--ooo--\n"
                             "--ooo--\n"
                             "ooooooo\n"
                             "o..oooo\n"
                             "ooooooo\n"
                             "--ooo--\n"
                             "--ooo--\n";

// Returns a copy of the figure with one mark replaced. Each row takes lado marks and a line break,
// so {3, 1} is at 3 * 8 + 1 = 25. The position must lie on the board: reencaixe would give a
// negative index.
std::string com(const char* figura, Posicao p, char marca) {
    std::string texto(figura);
    texto[p.linha * (lado + 1) + p.coluna] = marca;
    return texto;
}

// In a case's presses: the window moves to the other screen and refits there.
constexpr Posicao reencaixe{-1, -1};

struct CasoFluxo {
    const char* nome;
    // Pressed in order on one window; an entry equal to reencaixe refits the window instead of
    // pressing a hole.
    std::vector<Posicao> toques;
    std::string casas;
    const char* pecas;
    const char* instrucao;
    // An invalid colour stands for the palette's own text colour, looked up when the test runs.
    QColor cor;
    std::optional<Posicao> selecionado;
};

// googletest finds this by the argument's type, so it has to stay in the same namespace as
// CasoFluxo; a failure then names the case instead of dumping its bytes.
void PrintTo(const CasoFluxo& caso, std::ostream* os) {
    *os << caso.nome;
}

// Adds the parameter to the fixture that the plain TEST_F tests use, so table cases and single
// tests drive the same kind of window.
class Fluxo : public JanelaControlada, public testing::WithParamInterface<CasoFluxo> {};

// Each sequence of presses, checked against what the window shows afterwards.
TEST_P(Fluxo, PressesLeadToTheirState) {
    const CasoFluxo& caso = GetParam();
    for (const Posicao p : caso.toques) {
        // Has to be tested before pressing, since {-1, -1} is no hole.
        if (p == reencaixe)
            reencaixar();
        else
            pressionar(p);
    }
    const Visto visto = ver(*janela);
    EXPECT_EQ(visto.casas, caso.casas);
    // The board is read a second way, by the colours of the holes, so a state that changed without
    // being redrawn fails here.
    EXPECT_EQ(casas_na_tela(*janela), caso.casas);
    EXPECT_EQ(visto.pecas, QString::fromUtf8(caso.pecas));
    EXPECT_EQ(visto.instrucao, QString::fromUtf8(caso.instrucao));
    EXPECT_EQ(visto.cor_instrucao,
              caso.cor.isValid() ? caso.cor : QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(janela->selecionado(), caso.selecionado);
    EXPECT_TRUE(janela->rodando()) << "any first press starts the clock";
    EXPECT_TRUE(caixas.empty());
}

// The refused moves each break one condition. In over_an_empty_hole_refused the first jump empties
// {3, 1}, so {3, 0} to {3, 2} is the right distance but has no peg to take. Case names become part
// of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, Fluxo,
    testing::Values(
        CasoFluxo{"empty_hole_first",
                  {{3, 3}},
                  figura_inicial,
                  "Peças: 32",
                  "Selecione uma peça",
                  padrao,
                  std::nullopt},
        CasoFluxo{"select_peg",
                  {{3, 1}},
                  com(figura_inicial, {3, 1}, '*'),
                  "Peças: 32",
                  "Escolha o destino vazio",
                  branco,
                  Posicao{3, 1}},
        CasoFluxo{"same_peg_twice_stays_selected",
                  {{3, 1}, {3, 1}},
                  com(figura_inicial, {3, 1}, '*'),
                  "Peças: 32",
                  "Escolha o destino vazio",
                  branco,
                  Posicao{3, 1}},
        CasoFluxo{"another_peg_moves_the_selection",
                  {{3, 1}, {5, 3}},
                  com(figura_inicial, {5, 3}, '*'),
                  "Peças: 32",
                  "Escolha o destino vazio",
                  branco,
                  Posicao{5, 3}},
        CasoFluxo{
            "jump", {{3, 1}, {3, 3}}, apos_salto_3_1, "Peças: 31", "Boa!", verde, std::nullopt},
        CasoFluxo{"empty_hole_after_a_jump_does_nothing",
                  {{3, 1}, {3, 3}, {3, 2}},
                  apos_salto_3_1,
                  "Peças: 31",
                  "Boa!",
                  verde,
                  std::nullopt},
        CasoFluxo{"one_apart_refused",
                  {{3, 2}, {3, 3}},
                  com(figura_inicial, {3, 2}, '*'),
                  "Peças: 32",
                  "Movimento inválido!",
                  vermelho,
                  Posicao{3, 2}},
        CasoFluxo{"three_apart_refused",
                  {{3, 0}, {3, 3}},
                  com(figura_inicial, {3, 0}, '*'),
                  "Peças: 32",
                  "Movimento inválido!",
                  vermelho,
                  Posicao{3, 0}},
        CasoFluxo{"diagonal_refused",
                  {{3, 1}, {3, 3}, {1, 3}, {3, 1}},
                  com(apos_salto_3_1, {1, 3}, '*'),
                  "Peças: 31",
                  "Movimento inválido!",
                  vermelho,
                  Posicao{1, 3}},
        CasoFluxo{"over_an_empty_hole_refused",
                  {{3, 1}, {3, 3}, {3, 0}, {3, 2}},
                  com(apos_salto_3_1, {3, 0}, '*'),
                  "Peças: 31",
                  "Movimento inválido!",
                  vermelho,
                  Posicao{3, 0}},
        CasoFluxo{"peg_after_a_refusal_selects_it",
                  {{3, 0}, {3, 3}, {5, 3}},
                  com(figura_inicial, {5, 3}, '*'),
                  "Peças: 32",
                  "Escolha o destino vazio",
                  branco,
                  Posicao{5, 3}},
        CasoFluxo{"jump_after_a_refusal",
                  {{3, 0}, {3, 3}, {3, 1}, {3, 3}},
                  apos_salto_3_1,
                  "Peças: 31",
                  "Boa!",
                  verde,
                  std::nullopt},
        // A refit redraws the game in play, and the next press goes on from it.
        CasoFluxo{"refit_keeps_the_selection",
                  {{3, 1}, reencaixe},
                  com(figura_inicial, {3, 1}, '*'),
                  "Peças: 32",
                  "Escolha o destino vazio",
                  branco,
                  Posicao{3, 1}},
        CasoFluxo{"jump_after_a_refit",
                  {{3, 1}, reencaixe, {3, 3}},
                  apos_salto_3_1,
                  "Peças: 31",
                  "Boa!",
                  verde,
                  std::nullopt},
        CasoFluxo{"refit_keeps_a_refusal",
                  {{3, 2}, {3, 3}, reencaixe},
                  com(figura_inicial, {3, 2}, '*'),
                  "Peças: 32",
                  "Movimento inválido!",
                  vermelho,
                  Posicao{3, 2}},
        CasoFluxo{"refit_and_back_after_a_jump",
                  {{3, 1}, {3, 3}, reencaixe, reencaixe},
                  apos_salto_3_1,
                  "Peças: 31",
                  "Boa!",
                  verde,
                  std::nullopt},
        CasoFluxo{"empty_hole_after_a_refit_does_nothing",
                  {{3, 1}, {3, 3}, reencaixe, {3, 2}},
                  apos_salto_3_1,
                  "Peças: 31",
                  "Boa!",
                  verde,
                  std::nullopt}),
    [](const testing::TestParamInfo<CasoFluxo>& info) { return std::string(info.param.nome); });

// A finger plays as the mouse does, and lights no hole: the toolkit makes mouse events of the
// taps, with an Enter, but no Leave when the finger lifts. A real pointer still lights the hole
// it is over.
TEST_F(JanelaControlada, TapsPlayAsClicksAndLeaveNoHover) {
    const std::unique_ptr<QPointingDevice> dedo(QTest::createTouchDevice());
    for (const Posicao p : {Posicao{3, 1}, Posicao{3, 3}}) {
        const QWidget* casa = janela->botoes().at(p);
        // The touch is sent to the window, so the hole's centre is given in the window's
        // coordinates.
        const QPoint centro = casa->mapTo(janela.get(), casa->rect().center());
        // The sequence object sends its event when it is destroyed at the end of the statement.
        // Press and release therefore stand in two statements, to arrive as two events.
        QTest::touchEvent(janela.get(), dedo.get()).press(0, centro);
        QTest::touchEvent(janela.get(), dedo.get()).release(0, centro);
        concluir_eventos();
    }
    EXPECT_EQ(casas_na_tela(*janela), apos_salto_3_1) << "'?': a hole in another colour";
    EXPECT_EQ(ver(*janela).instrucao, QStringLiteral("Boa!"));

    // A pointer's move, as the platform reports it to the window.
    BotaoCasa* sob_o_mouse = janela->botoes().at({4, 3});
    QTest::mouseMove(janela->windowHandle(),
                     sob_o_mouse->mapTo(janela.get(), sob_o_mouse->rect().center()));
    concluir_eventos();
    // Shows that hover does change the colour of a peg, without which the check after the taps
    // would prove nothing.
    EXPECT_EQ(cor_em(*sob_o_mouse, sob_o_mouse->rect().center()), azul_sob_o_cursor);
}

// The pointer rests where a finger lifted, as a desktop leaves it after a tap. Put back after
// the test, so no later window opens with a control under it.
class CursorNoDedo {
public:
    explicit CursorNoDedo(QPoint global) { QCursor::setPos(global); }
    // Runs at the end of each case's turn in the loop, also when a failed ASSERT leaves the test
    // early.
    ~CursorNoDedo() { QCursor::setPos(antes_); }
    // A copy would move the pointer back a second time, at its own end.
    CursorNoDedo(const CursorNoDedo&) = delete;
    CursorNoDedo& operator=(const CursorNoDedo&) = delete;

private:
    // Initialised before the constructor's body runs, so it holds the position from before the
    // move.
    QPoint antes_ = QCursor::pos();
};

// Widgets that come under a finger resting after its tap, with no mouse event after the tap,
// get only an Enter: whether they light up is the touch watch's answer alone.
TEST_F(JanelaControlada, WidgetsThatComeUnderARestingFingerShowNoHover) {
    const struct {
        const char* caso;
        const char* tocado;
        // Must be even, as each refit changes the screen and the finger rests on the first one.
        int reencaixes; // the window goes to the other screen, and back under the finger
        QColor parado;  // the widget under the finger, unlit, away from its text
    } casos[] = {
        {"the restart's new widgets", "btn_reset", 0, vermelho_do_reiniciar},
        {"the window back under it after a refit", "casa_4_3", 2, amarelo_da_selecao},
    };
    const std::unique_ptr<QPointingDevice> dedo(QTest::createTouchDevice());
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Becomes null once the widget is destroyed. A plain pointer would dangle after the
        // restart, and a new widget could even get the same address.
        const QPointer<QWidget> tocado = unico<QWidget>(*janela, caso.tocado);
        ASSERT_NE(tocado, nullptr);
        // Worked out before the tap, because the tapped widget may be gone after it.
        const QPoint ponto = tocado->mapTo(janela.get(), tocado->rect().center());
        const CursorNoDedo cursor(janela->mapToGlobal(ponto));
        QTest::touchEvent(janela.get(), dedo.get()).press(0, ponto);
        QTest::touchEvent(janela.get(), dedo.get()).release(0, ponto);
        concluir_eventos();
        for (int i = 0; i < caso.reencaixes; ++i)
            reencaixar();
        if (caso.reencaixes > 0) {
            // The desktop tells a window that comes back under the resting pointer that the
            // pointer is in it, with no motion.
            ASSERT_EQ(janela->mapToGlobal(ponto), QCursor::pos()) << "not back in its place";
            const QPointF local(ponto);
            QEnterEvent entrada(local, local, QPointF(QCursor::pos()));
            QCoreApplication::sendEvent(janela->windowHandle(), &entrada);
            concluir_eventos();
        }

        auto* debaixo = qobject_cast<BotaoPintado*>(janela->childAt(ponto));
        ASSERT_NE(debaixo, nullptr);
        // The name says it is the same control; the next check says whether it is also the same
        // object.
        EXPECT_EQ(debaixo->objectName(), caso.tocado);
        EXPECT_EQ(debaixo == tocado, caso.reencaixes > 0) << "a restart builds new widgets";
        // Without this the colour check could pass merely because the widget never got its Enter.
        ASSERT_TRUE(debaixo->underMouse()) << "nothing came under the finger";
        // Half the height from the left and top edges: the centre of a round hole, and the left
        // end of a wide button, clear of its centred text. The tapped peg is yellow because the
        // tap selected it.
        EXPECT_EQ(cor_em(*debaixo, {debaixo->height() / 2, debaixo->height() / 2}), caso.parado);
    }
}

// The centre is the one empty hole at the start, so pressing it selects nothing and the window
// still looks as it did when opened.
TEST_F(JanelaControlada, PressBeforeAnyGameStartsNothingButTheClock) {
    EXPECT_FALSE(janela->rodando());
    pressionar({3, 3});
    EXPECT_TRUE(janela->rodando());
    EXPECT_EQ(ver(*janela), visto_no_inicio());
}

struct CasoFim {
    const char* nome;
    // The whole game from the start board; it needs at least one jump, since the test splits off
    // the last.
    std::vector<Salto> saltos;
    const char* mensagem;
    std::string pecas;
};

void PrintTo(const CasoFim& caso, std::ostream* os) {
    *os << caso.nome;
}

class Fim : public JanelaControlada, public testing::WithParamInterface<CasoFim> {};

TEST_P(Fim, EndBoxComesAfterTheLastJumpOnlyThenANewGameStarts) {
    const CasoFim& caso = GetParam();
    const std::span<const Salto> saltos = caso.saltos;
    // Plays all but the last jump; the span only views the case's vector, which outlives the test
    // body.
    jogar(saltos.first(saltos.size() - 1));
    // The boxes shown are kept, so none so far means none after any earlier jump.
    ASSERT_TRUE(caixas.empty()) << "a box before the last jump";
    jogar(saltos.last(1));
    ASSERT_EQ(caixas.size(), 1u);
    // What was recorded while the box was up; the window itself has moved on to a new game by now.
    const CaixaMostrada& caixa = caixas.front();
    EXPECT_EQ(caixa.icone, QMessageBox::Information);
    EXPECT_EQ(caixa.titulo, QStringLiteral("Fim"));
    EXPECT_EQ(caixa.texto, QString::fromUtf8(caso.mensagem));
    // Board, counter and "Boa!" were painted before the box, and the clock had stopped.
    EXPECT_EQ(caixa.visto.pecas, QString::fromStdString(caso.pecas));
    EXPECT_EQ(caixa.visto.instrucao, QStringLiteral("Boa!"));
    // The counter must agree with the pegs drawn. "ç" takes two bytes in UTF-8, so byte 7 of
    // "Peças: 26" is the space before the number, which stoi skips.
    EXPECT_EQ(std::count(caixa.visto.casas.begin(), caixa.visto.casas.end(), 'o'),
              std::stoi(caso.pecas.substr(7)));
    EXPECT_FALSE(caixa.rodando);

    EXPECT_EQ(ver(*janela), visto_no_inicio());
    EXPECT_FALSE(janela->rodando());
    EXPECT_FALSE(janela->selecionado().has_value());
    // 7 * 7 places less four corners of 2 * 2 leave 33 holes.
    EXPECT_EQ(casas_visiveis(*janela).size(), 33u);
}

// Each jump takes one peg, so a win from 32 pegs has 31 jumps. The first 30 are kept, leaving two
// pegs, and another last jump ends elsewhere.
std::vector<Salto> vitoria_fora_do_centro() {
    std::vector<Salto> saltos(vitoria_no_centro.begin(), vitoria_no_centro.end() - 1);
    saltos.push_back(ultimo_salto_fora_do_centro);
    return saltos;
}

// 29 jumps leave 32 - 29 = 3 pegs, and the one added here leaves two that cannot jump.
std::vector<Salto> derrota_com_2() {
    std::vector<Salto> saltos(vitoria_no_centro.begin(), vitoria_no_centro.begin() + 29);
    saltos.push_back(salto_que_deixa_duas);
    return saltos;
}

// Counter and jumps go together: a loss with 26 pegs is a game of 32 - 26 = 6 jumps. Both wins
// expect the same message, wherever the last peg stands.
INSTANTIATE_TEST_SUITE_P(
    Casos, Fim,
    testing::Values(CasoFim{"win_in_the_centre",
                            {vitoria_no_centro.begin(), vitoria_no_centro.end()},
                            "VITÓRIA! Restou apenas uma! 🏆",
                            "Peças: 1"},
                    CasoFim{"win_off_the_centre", vitoria_fora_do_centro(),
                            "VITÓRIA! Restou apenas uma! 🏆", "Peças: 1"},
                    CasoFim{"loss_with_2", derrota_com_2(), "Fim de jogo! Restaram 2 peças.",
                            "Peças: 2"},
                    CasoFim{"loss_with_6",
                            {derrota_com_6.begin(), derrota_com_6.end()},
                            "Fim de jogo! Restaram 6 peças.",
                            "Peças: 6"},
                    CasoFim{"loss_with_26",
                            {derrota_com_26.begin(), derrota_com_26.end()},
                            "Fim de jogo! Restaram 26 peças.",
                            "Peças: 26"}),
    [](const testing::TestParamInfo<CasoFim>& info) { return std::string(info.param.nome); });

// Makes everything differ from the start first: a peg gone, another selected and five seconds on
// the clock, so each has to be reset.
TEST_F(JanelaControlada, RestartMidGameWithASelectionGivesTheStartState) {
    jogar(std::array{Salto{{3, 1}, {3, 3}}});
    pressionar({5, 3});
    passar(std::chrono::seconds(5));
    janela->atualizar_cronometro();
    ASSERT_EQ(tempo_mostrado(), "Tempo: 00:05");

    clicar(unico<QWidget>(*janela, "btn_reset"));
    concluir_eventos();
    EXPECT_EQ(ver(*janela), visto_no_inicio());
    EXPECT_FALSE(janela->rodando());
    EXPECT_FALSE(janela->selecionado().has_value());
    // Checks the board behind the window too, not only what is drawn: the jump had left 31.
    EXPECT_EQ(janela->tabuleiro().pecas_restantes, 32);
}

} // namespace
