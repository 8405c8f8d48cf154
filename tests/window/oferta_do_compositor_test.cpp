#include "linux/oferta_do_compositor.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <QTest>
#include <QTimer>
#include <string>
#include <thread>
#include <vector>

// What the compositor offers, as the game asks it: each question on a thread of its own, the
// answers scripted here. The GUI thread goes on while a compositor stalls, a failed answer
// leaves what was known, and a question still out when the game ends is cancelled at once.

namespace {

using namespace std::chrono_literals;

const TelaNoWayland tela{"DP-1", {0, 0, 1920, 1080}, 1};
const Retangulo oferta{0, 0, 1920, 1048};

RespostaDoCompositor com_oferta() {
    return {oferta, {}, {}};
}
RespostaDoCompositor falhou(const char* porque) {
    return {std::nullopt, {}, porque};
}

// A compositor the test lets answer: each question waits until soltar gives it its answer, or
// until it is cancelled; after 20 s it gives up, so that a question asked on the GUI thread
// fails the test instead of holding it.
class CompositorRetido {
public:
    OfertaDoCompositor::NovaPergunta perguntas() {
        return [this] {
            ++feitas;
            return std::make_unique<PerguntaAoCompositor>([this](int cancelar) {
                const auto prazo = std::chrono::steady_clock::now() + 20s;
                std::unique_lock trava(guarda_);
                while (respostas_.empty()) {
                    if (std::chrono::steady_clock::now() > prazo)
                        return falhou("the test gave no answer in 20 s");
                    trava.unlock();
                    pollfd fd{cancelar, POLLIN, 0};
                    if (poll(&fd, 1, 10) > 0) {
                        ++canceladas;
                        return falhou("cancelada");
                    }
                    trava.lock();
                }
                RespostaDoCompositor r = respostas_.front();
                respostas_.erase(respostas_.begin());
                return r;
            });
        };
    }
    void soltar(RespostaDoCompositor r) {
        const std::lock_guard trava(guarda_);
        respostas_.push_back(std::move(r));
    }

    std::atomic<int> feitas = 0;
    std::atomic<int> canceladas = 0;

private:
    std::mutex guarda_;
    std::vector<RespostaDoCompositor> respostas_;
};

// Waits, with the event loop running, for n answers to reach the object.
bool esperar_respostas(const int& vistas, int n) {
    return QTest::qWaitFor([&] { return vistas >= n; }, 20000);
}

TEST(OfertaDoCompositor, TheGuiThreadGoesOnWhileTheCompositorStalls) {
    CompositorRetido compositor;
    OfertaDoCompositor espaco(compositor.perguntas());
    int vistas = 0;
    QObject::connect(&espaco, &EspacoOferecido::respondeu, [&] { ++vistas; });
    ASSERT_TRUE(espaco.esperando());
    EXPECT_EQ(espaco.conhecido(tela), std::nullopt) << "nothing known before the answer";

    int disparos = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++disparos; });
    relogio.start(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return disparos >= 5; }, 20000));
    EXPECT_TRUE(espaco.esperando()) << "the GUI thread waited for the answer";
    EXPECT_EQ(vistas, 0);

    compositor.soltar(com_oferta());
    ASSERT_TRUE(esperar_respostas(vistas, 1));
    EXPECT_FALSE(espaco.esperando());
    EXPECT_EQ(espaco.conhecido(tela), oferta);
    EXPECT_EQ(compositor.feitas, 1);
}

TEST(OfertaDoCompositor, AFailedAnswerLeavesWhatWasKnownAndIsSaidOnce) {
    CompositorRetido compositor;
    OfertaDoCompositor espaco(compositor.perguntas());
    int vistas = 0;
    QObject::connect(&espaco, &EspacoOferecido::respondeu, [&] { ++vistas; });
    compositor.soltar(com_oferta());
    ASSERT_TRUE(esperar_respostas(vistas, 1));

    testing::internal::CaptureStderr();
    for (const char* porque : {"o compositor fechou a conexão", "o compositor não respondeu"}) {
        espaco.perguntar();
        compositor.soltar(falhou(porque));
        ASSERT_TRUE(esperar_respostas(vistas, vistas + 1));
        EXPECT_EQ(espaco.conhecido(tela), oferta) << porque;
    }
    const std::string dito = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dito, "velarim: o compositor fechou a conexão; a janela se ajusta à tela sem o "
                    "que o compositor oferece\n");
}

// Screen changes come in bursts: a question asked while one is out is asked once, after it, and
// only its answer is given out.
TEST(OfertaDoCompositor, QuestionsAskedMeanwhileMakeOneMore) {
    CompositorRetido compositor;
    OfertaDoCompositor espaco(compositor.perguntas());
    int vistas = 0;
    QObject::connect(&espaco, &EspacoOferecido::respondeu, [&] { ++vistas; });
    espaco.perguntar();
    espaco.perguntar();
    EXPECT_EQ(compositor.feitas, 1);
    compositor.soltar({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return compositor.feitas == 2; }, 20000));
    EXPECT_TRUE(espaco.esperando());
    EXPECT_EQ(vistas, 0) << "the answer to the question before was given out as the last";
    compositor.soltar(com_oferta());
    ASSERT_TRUE(esperar_respostas(vistas, 1));
    EXPECT_FALSE(espaco.esperando());
    EXPECT_EQ(compositor.feitas, 2);
    EXPECT_EQ(espaco.conhecido(tela), oferta);
}

// At start-up the answer has come, as a rule, before the event loop runs: it is taken at once,
// and the copy already on its way to the object is not handed on again.
TEST(OfertaDoCompositor, AnAnswerComeIsTakenAtOnceAndOnlyOnce) {
    CompositorRetido compositor;
    OfertaDoCompositor espaco(compositor.perguntas());
    int vistas = 0;
    QObject::connect(&espaco, &EspacoOferecido::respondeu, [&] { ++vistas; });
    compositor.soltar(com_oferta());
    const auto prazo = std::chrono::steady_clock::now() + 20s;
    while (espaco.esperando() && std::chrono::steady_clock::now() < prazo) {
        espaco.colher();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(espaco.esperando()) << "the answer never came";
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(espaco.conhecido(tela), oferta);
    QCoreApplication::processEvents();
    EXPECT_EQ(vistas, 1) << "the answer was handed on twice";
}

TEST(PerguntaAoCompositor, AnAnswerTakenIsHandedOnNoMore) {
    PerguntaAoCompositor pergunta([](int) { return com_oferta(); });
    QObject contexto;
    int entregues = 0;
    pergunta.entregar(&contexto, [&](const RespostaDoCompositor&) { ++entregues; });
    std::optional<RespostaDoCompositor> colhida;
    const auto prazo = std::chrono::steady_clock::now() + 20s;
    while (!(colhida = pergunta.colher()) && std::chrono::steady_clock::now() < prazo)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(colhida) << "the answer never came";
    EXPECT_EQ(colhida->limites, oferta);
    EXPECT_FALSE(pergunta.colher()) << "taken twice";
    QCoreApplication::processEvents();
    EXPECT_EQ(entregues, 0);
}

TEST(OfertaDoCompositor, AQuestionStillOutIsCancelledWhenTheGameEnds) {
    CompositorRetido compositor;
    {
        OfertaDoCompositor espaco(compositor.perguntas());
        ASSERT_TRUE(espaco.esperando());
    }
    EXPECT_EQ(compositor.canceladas, 1);
}

} // namespace
