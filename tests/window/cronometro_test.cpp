#include "cronometro.h"
#include "janela_de_teste.h"
#include "partidas.h"

#include <QRegularExpression>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct CasoTempo {
    std::chrono::milliseconds decorrido;
    const char* texto;
};

void PrintTo(const CasoTempo& caso, std::ostream* os) {
    *os << caso.decorrido.count() << " ms";
}

class Cronometro : public JanelaControlada, public testing::WithParamInterface<CasoTempo> {};

TEST_P(Cronometro, ShowsWholeMinutesAndSecondsSinceTheFirstPress) {
    passar(3s); // the window has been open a while; that does not count
    pressionar({3, 3});
    passar(GetParam().decorrido);
    janela->atualizar_cronometro();
    EXPECT_EQ(tempo_mostrado(), QString::fromUtf8(GetParam().texto));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Cronometro,
    testing::Values(CasoTempo{0ms, "Tempo: 00:00"}, CasoTempo{999ms, "Tempo: 00:00"},
                    CasoTempo{1s, "Tempo: 00:01"}, CasoTempo{59s, "Tempo: 00:59"},
                    CasoTempo{59999ms, "Tempo: 00:59"}, CasoTempo{60s, "Tempo: 01:00"},
                    CasoTempo{3599s, "Tempo: 59:59"}, CasoTempo{6000s, "Tempo: 100:00"},
                    CasoTempo{100h, "Tempo: 6000:00"}));

TEST_F(JanelaControlada, ClockStaysAtZeroUntilTheFirstPressOnAHole) {
    passar(500s);
    janela->atualizar_cronometro();
    EXPECT_EQ(tempo_mostrado(), "Tempo: 00:00");
    pressionar({0, 2});
    passar(2s);
    janela->atualizar_cronometro();
    EXPECT_EQ(tempo_mostrado(), "Tempo: 00:02");
}

TEST_F(JanelaControlada, ClockHoldsDuringTheEndBoxAndRestartsFromZeroAfterIt) {
    QString durante;
    durante_caixa = [&] {
        passar(30s);
        janela->atualizar_cronometro();
        // Moved to another screen meanwhile, it still shows the game's last time.
        reencaixar();
        durante = tempo_mostrado();
    };
    pressionar(derrota_com_26.front().first);
    passar(7s);
    janela->atualizar_cronometro();
    pressionar(derrota_com_26.front().second);
    jogar(std::vector<Salto>(derrota_com_26.begin() + 1, derrota_com_26.end()));
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas.front().visto.tempo, "Tempo: 00:07");
    EXPECT_EQ(durante, "Tempo: 00:07");

    EXPECT_EQ(tempo_mostrado(), "Tempo: 00:00");
    passar(100s);
    janela->atualizar_cronometro();
    EXPECT_EQ(tempo_mostrado(), "Tempo: 00:00");
    pressionar({3, 3});
    passar(4s);
    janela->atualizar_cronometro();
    EXPECT_EQ(tempo_mostrado(), "Tempo: 00:04");
}

// The label redrawn at a refit shows what the clock last showed, and the next tick goes on.
TEST_F(JanelaControlada, ARefitKeepsTheClocksTime) {
    pressionar({3, 1});
    passar(12s);
    janela->atualizar_cronometro();
    passar(700ms);
    reencaixar();
    EXPECT_EQ(tempo_mostrado(), "Tempo: 00:12");
    passar(1s);
    janela->atualizar_cronometro();
    EXPECT_EQ(tempo_mostrado(), "Tempo: 00:13");
}

TEST_F(JanelaControlada, RestartStopsTheClockUntilTheNextPress) {
    pressionar({3, 1});
    passar(12s);
    janela->atualizar_cronometro();
    ASSERT_EQ(tempo_mostrado(), "Tempo: 00:12");
    clicar(unico<QWidget>(*janela, "btn_reset"));
    concluir_eventos();
    passar(50s);
    janela->atualizar_cronometro();
    EXPECT_EQ(tempo_mostrado(), "Tempo: 00:00");
    pressionar({3, 1});
    passar(3s);
    janela->atualizar_cronometro();
    EXPECT_EQ(tempo_mostrado(), "Tempo: 00:03");
}

TEST_F(JanelaControlada, DonationBoxNeitherStartsNorStopsTheClock) {
    QString durante;
    durante_caixa = [&] {
        passar(10s);
        janela->atualizar_cronometro();
        durante = tempo_mostrado();
    };
    clicar(unico<QWidget>(*janela, "btn_doacao"));
    EXPECT_FALSE(janela->rodando());
    EXPECT_EQ(durante, "Tempo: 00:00");

    pressionar({3, 3});
    clicar(unico<QWidget>(*janela, "btn_doacao"));
    EXPECT_TRUE(janela->rodando());
    EXPECT_EQ(durante, "Tempo: 00:10");
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas.back().titulo, QStringLiteral("Doação"));
}

// Through restarts, refits and a game's end one chain of ticks runs: each second of game is shown
// by one firing of the timer, and nothing else reads the clock in between.
TEST_F(JanelaControlada, ExactlyOneTickChainRunsThroughRestartsAndGameEnds) {
    tiques.aparte = true; // until the game below has started
    for (int i = 0; i < 5; ++i)
        janela->atualizar_cronometro();
    clicar(unico<QWidget>(*janela, "btn_reset"));
    concluir_eventos();
    reencaixar();
    jogar(derrota_com_26);
    ASSERT_EQ(caixas.size(), 1u);
    reencaixar();
    pressionar({3, 3});
    tiques.aparte = false;

    for (int segundo = 1; segundo <= 3; ++segundo) {
        passar(1s);
        const int antes = tiques.disparos;
        ASSERT_TRUE(QTest::qWaitFor([&] { return tiques.disparos > antes; }, 20000))
            << "the clock's timer stopped";
        EXPECT_EQ(tempo_mostrado(), texto_tempo(std::chrono::seconds(segundo)));
    }
    EXPECT_EQ(tiques.a_mais, 0) << "clock readings by a second chain of ticks";
}

int segundos_mostrados(const Velarim& janela) {
    static const QRegularExpression forma(QStringLiteral("^Tempo: (\\d{2,}):(\\d{2})$"));
    const QRegularExpressionMatch m = forma.match(ver(janela).tempo);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

// The real monotonic clock and the real timer, once: the label advances on its own. A busy
// machine may skip a second, so any time from one second on will do.
TEST(CronometroReal, LabelCountsUpOnItsOwnFromTheFirstPress) {
    Velarim janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    clicar(janela.botoes().at({3, 3}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return segundos_mostrados(janela) >= 1; }, 5000))
        << ver(janela).tempo.toStdString();
}

// A running game reads the clock once a tick, so the times of the readings show how many tick
// chains run and how often they tick, restarts included: one chain's readings are a whole
// interval apart, while two chains, whatever their phases, put two readings within half of one.
TEST(CronometroReal, OneChainTicksOncePerSecondAfterRestarts) {
    std::vector<Instante> leituras;
    Velarim janela(
        [&] {
            const Instante agora = relogio_monotonico();
            leituras.push_back(agora);
            return agora;
        },
        [](QWidget*, QMessageBox::Icon, const QString& titulo, const QString&) {
            ADD_FAILURE() << "unexpected box " << titulo.toStdString();
        });
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    for (int i = 0; i < 3; ++i) {
        clicar(unico<QWidget>(janela, "btn_reset"));
        concluir_eventos();
    }
    clicar(janela.botoes().at({3, 3}));
    ASSERT_EQ(leituras.size(), 1u) << "the first press reads the start time";

    leituras.clear();
    // A loaded machine under the sanitizers may be late with a tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return leituras.size() >= 4; }, 30000))
        << leituras.size() << " ticks in 30 s";
    // Not a measure of the interval: a coarse timer may fire 5 % early, and the toolkit counts
    // it from the time its event loop last read, which can come before the restart (949 ms was
    // seen). Any gap above half an interval rules out a second chain.
    for (std::size_t i = 1; i < leituras.size(); ++i)
        EXPECT_GT(
            std::chrono::duration_cast<std::chrono::milliseconds>(leituras[i] - leituras[i - 1])
                .count(),
            600)
            << "ms between ticks " << i << " and " << i + 1;
}

} // namespace
