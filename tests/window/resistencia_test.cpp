// A seeded random player presses holes, and now and then "Reiniciar", through the real
// buttons for many games, while the window now and then moves to its other screen and refits,
// checking every invariant of the window after each event.
// Replay a failure with VELARIM_SEMENTE=<seed printed by the run>.
#include "janela_de_teste.h"
#include "moldura.h"

#include <iostream>
#include <QTimer>
#include <random>
#include <set>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int pressoes = 15000;
#else
constexpr int pressoes = 50000;
#endif

// Tries each ordered pair of holes, in the order of casas(). That fixed order matters: the player
// picks by index, so one seed leads to the same jumps on a replay.
std::vector<std::pair<Posicao, Posicao>> saltos_possiveis(const Tabuleiro& t) {
    std::vector<std::pair<Posicao, Posicao>> saltos;
    for (const Posicao o : casas())
        for (const Posicao d : casas())
            if (t.celula(o) == peca && t.celula(d) == vazia && t.salto_valido(o, d))
                saltos.push_back({o, d});
    return saltos;
}

// Reports the first rule found broken and changes nothing, so it can run between the two presses
// of one jump. It compares what the window shows with its own board, and only the hole layout with
// inicial.
testing::AssertionResult invariantes(const Velarim& janela, const Tabuleiro& inicial,
                                     const ContaTiques& tiques) {
    const Tabuleiro& t = janela.tabuleiro();
    int pecas = 0;
    for (int r = 0; r < lado; ++r)
        for (int c = 0; c < lado; ++c) {
            // Only being a hole or not is compared; pegs come and go as the game is played.
            if ((t.grid_data[r][c] == sem_casa) != (inicial.grid_data[r][c] == sem_casa))
                return testing::AssertionFailure() << "hole set changed at " << r << "," << c;
            pecas += t.grid_data[r][c] == peca;
        }
    if (pecas != t.pecas_restantes)
        return testing::AssertionFailure()
               << "counter " << t.pecas_restantes << " but " << pecas << " pegs on the board";
    const auto* rotulo = janela.findChild<QLabel*>("lbl_pecas");
    if (rotulo == nullptr || rotulo->text() != QStringLiteral("Peças: %1").arg(pecas))
        return testing::AssertionFailure() << "counter label does not show " << pecas;

    const auto sel = janela.selecionado();
    if (sel && t.celula(*sel) != peca)
        return testing::AssertionFailure() << "selection on a hole without a peg";
    // With a peg selected the line asks for its destination, or refused one; without, it asks
    // for a peg, or praised the last jump.
    const auto* linha = janela.findChild<QLabel*>("lbl_instrucao");
    const QStringList cabiveis =
        sel ? QStringList{QStringLiteral("Escolha o destino vazio"),
                          QStringLiteral("Movimento inválido!")}
            : QStringList{QStringLiteral("Selecione uma peça"), QStringLiteral("Boa!")};
    if (linha == nullptr || !cabiveis.contains(linha->text()))
        return testing::AssertionFailure()
               << "the line says \"" << (linha ? linha->text().toStdString() : "") << "\" with "
               << (sel ? "a" : "no") << " peg selected";

    // The search goes through all descendants, so an old board still alive beside its replacement
    // makes the count 2.
    const auto frames = janela.findChildren<Moldura*>("tabuleiro_frame");
    if (frames.size() != 1)
        return testing::AssertionFailure() << frames.size() << " board frames alive";
    const auto vivos = janela.findChildren<BotaoCasa*>();
    if (janela.botoes().size() != total_casas || vivos.size() != total_casas)
        return testing::AssertionFailure()
               << janela.botoes().size() << " handles, " << vivos.size() << " hole buttons alive";
    // With both counts equal to total_casas, this loop pairs handles and live buttons one to one:
    // two keys cannot share a button, since its posicao() must equal the key. vivos.contains(b)
    // comes first, so a pointer to a deleted button is only compared, not followed.
    for (const auto& [p, b] : janela.botoes()) {
        if (!vivos.contains(b) || b->parentWidget() != frames.front() || b->posicao() != p ||
            !b->isVisible())
            return testing::AssertionFailure()
                   << "handle " << p.linha << "," << p.coluna << " is not a current button";
        // The selected hole holds a peg too, so selection has to be tested before the peg.
        const Aparencia esperada = sel && *sel == p      ? Aparencia::selecionada
                                   : t.celula(p) == peca ? Aparencia::peca
                                                         : Aparencia::vazia;
        if (b->aparencia() != esperada)
            return testing::AssertionFailure()
                   << "hole " << p.linha << "," << p.coluna << " shows the wrong look";
    }

    // The clock's timer is armed, and no second chain of ticks reads the clock between its
    // firings.
    int armados = 0;
    // Counts each armed QTimer under the window, so a second one left running fails as surely as
    // none.
    for (const QTimer* relogio : janela.findChildren<QTimer*>())
        armados += relogio->isActive();
    if (armados != 1)
        return testing::AssertionFailure() << armados << " clock timers armed";
    if (tiques.a_mais > 0)
        return testing::AssertionFailure()
               << tiques.a_mais << " clock readings by a second chain of ticks";
    return testing::AssertionSuccess();
}

TEST(Resistencia, RandomPlayerNeverBreaksAnInvariant) {
    // Text that toUInt cannot read as a number gives seed 0.
    const unsigned semente = qEnvironmentVariableIsSet("VELARIM_SEMENTE")
                                 ? qEnvironmentVariable("VELARIM_SEMENTE").toUInt()
                                 : std::random_device{}();
    // Printed and flushed before the first press, so the seed is known even if the run crashes.
    std::cout << "VELARIM_SEMENTE=" << semente << std::endl;
    RecordProperty("semente", std::to_string(semente));
    std::mt19937 sorte(semente);

    int fins = 0;
    ContaTiques tiques;
    // Both callbacks hold references to fins and tiques, which are declared earlier and so outlive
    // the window. The message callback only counts and returns, so no box waits for an answer.
    Velarim janela(
        [&] {
            tiques.leu();
            return relogio_monotonico();
        },
        [&](QWidget*, QMessageBox::Icon, const QString&, const QString&) { ++fins; });
    tiques.acompanhar(janela);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const Tabuleiro inicial;
    int reinicios = 0;
    int reencaixes = 0;

    // aparte covers the click alone. It is cleared before the pending events run, so a clock
    // reading made there still counts as a tick.
    const auto pressionar = [&](QAbstractButton* botao) {
        // A press that starts a game reads the start time, not a tick.
        tiques.aparte = true;
        botao->click();
        tiques.aparte = false;
        concluir_eventos();
    };
    // i counts presses, not turns: a refit adds none and a jump one or two, so the last turn may
    // end at pressoes + 1.
    for (int i = 0; i < pressoes;) {
        // Of 100 values, 0 restarts, 1 refits, 2 to 59 make a jump and 60 to 99 press a random
        // hole, legal or not.
        const unsigned dado = sorte() % 100;
        if (dado < 1) {
            pressionar(janela.findChild<QAbstractButton*>("btn_reset"));
            ++reinicios;
            ++i;
        } else if (dado < 2) {
            reencaixar_na_outra_tela(janela);
            ASSERT_FALSE(testing::Test::HasFatalFailure()) << "seed " << semente;
            ++reencaixes;
        } else if (dado < 60) {
            // A real jump, so games reach their end.
            const auto saltos = saltos_possiveis(janela.tabuleiro());
            // Holds only if a game that ended has already given way to a new one once its last
            // press is settled.
            ASSERT_FALSE(saltos.empty()) << "a live game with no jump, seed " << semente;
            const auto [origem, destino] = saltos[sorte() % saltos.size()];
            // With no selection, or another peg selected, the origin is pressed first, making two
            // presses; if it is already selected, the destination alone completes the jump.
            if (janela.selecionado() != origem) {
                pressionar(janela.botoes().at(origem));
                ++i;
                ASSERT_TRUE(invariantes(janela, inicial, tiques))
                    << "press " << i << ", seed " << semente;
            }
            // The button is looked up again for each press, as a restart or refit may have
            // replaced the one seen before.
            pressionar(janela.botoes().at(destino));
            ++i;
        } else {
            pressionar(janela.botoes().at(casas()[sorte() % casas().size()]));
            ++i;
        }
        ASSERT_TRUE(invariantes(janela, inicial, tiques)) << "press " << i << ", seed " << semente;
    }
    std::cout << pressoes << " presses, " << fins << " games ended, " << reinicios << " restarts, "
              << reencaixes << " refits, " << tiques.disparos << " clock ticks" << std::endl;
    // These guard against a run that passes without reaching the rare paths. A turn makes at most
    // two presses, so 15000 presses take at least 7500 turns, or about 75 restarts at one in a
    // hundred.
    EXPECT_GT(fins, 10);
    EXPECT_GT(reinicios, 0);
    EXPECT_GT(reencaixes, 0);
    EXPECT_GT(tiques.disparos, 0) << "the clock never ticked, so its chain went unchecked";
}

} // namespace
