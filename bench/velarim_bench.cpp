// Costs of the window's hot paths, offscreen, through the real handlers and painting.
#include "botao_casa.h"
#include "memoria_residente.h"
#include "partida_na_janela.h"
#include "tabuleiro.h"
#include "tema.h"
#include "velarim.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>

namespace {

// Answers the end box by doing nothing, so a game that finishes inside a benchmark never waits for
// a reply.
void sem_caixa(QWidget*, QMessageBox::Icon, const QString&, const QString&) {}

// The constructor shows the window and drains its events, so a benchmark that builds one before
// its loop keeps the first layout and painting out of the timing.
struct JanelaMostrada {
    JanelaMostrada() : janela(relogio_monotonico, sem_caixa) {
        janela.show();
        concluir_eventos();
    }
    Velarim janela;
};

void clicar(Velarim& janela, Posicao p) {
    janela.botoes().at(p)->click();
}

void BM_Reiniciar(benchmark::State& state) {
    JanelaMostrada m;
    for (auto _ : state) {
        m.janela.resetar();
        concluir_eventos();
    }
}
BENCHMARK(BM_Reiniciar)->Unit(benchmark::kMicrosecond);

// Times only the second press of a jump. The restart and the press that picks the peg at (3, 1)
// run with the clock stopped; the timed press on (3, 3) then jumps over (3, 2). Each round needs
// the restart because the jump leaves (3, 1) empty.
void BM_PressaoQueSalta(benchmark::State& state) {
    JanelaMostrada m;
    for (auto _ : state) {
        state.PauseTiming();
        m.janela.resetar();
        concluir_eventos();
        clicar(m.janela, {3, 1});
        concluir_eventos();
        state.ResumeTiming();
        clicar(m.janela, {3, 3});
        concluir_eventos();
    }
}
BENCHMARK(BM_PressaoQueSalta)->Unit(benchmark::kMicrosecond);

void BM_AtualizarVisual(benchmark::State& state) {
    JanelaMostrada m;
    for (auto _ : state) {
        m.janela.atualizar_visual();
        concluir_eventos();
    }
}
BENCHMARK(BM_AtualizarVisual)->Unit(benchmark::kMicrosecond);

// The board does not change between rounds. DoNotOptimize keeps the result in use, so the search
// cannot be dropped as dead code.
void BM_ExisteMovimento(benchmark::State& state, const Tabuleiro& tabuleiro) {
    for (auto _ : state)
        benchmark::DoNotOptimize(tabuleiro.existe_movimento());
}

// Plays the jumps from the starting board in the order given. Each one must be legal when its turn
// comes, since this only applies them.
Tabuleiro depois_de(const auto& saltos) {
    Tabuleiro t;
    for (const auto& [origem, destino] : saltos)
        t.aplicar_salto(origem, destino);
    return t;
}
BENCHMARK_CAPTURE(BM_ExisteMovimento, inicio, Tabuleiro{});
// With no jump left the search has to visit all 33 holes, its longest path. From the starting
// board it stops at the fifth hole, (1, 3), which can jump down into the centre.
BENCHMARK_CAPTURE(BM_ExisteMovimento, morto_com_6, depois_de(derrota_com_6));

void BM_PartidaCompleta(benchmark::State& state) {
    JanelaMostrada m;
    for (auto _ : state) {
        vencer_na_janela(m.janela);
    }
}
BENCHMARK(BM_PartidaCompleta)->Unit(benchmark::kMillisecond);

// 1000 restarts: the live widget count must not move, and memory must stay flat.
void BM_MilReinicios(benchmark::State& state) {
    JanelaMostrada m;
    for (int i = 0; i < 20; ++i) { // let one-time allocations happen first
        m.janela.resetar();
        concluir_eventos();
    }
    const auto widgets = QApplication::allWidgets().size();
    for (auto _ : state) {
        const long antes = memoria_residente_kb();
        long desvio_widgets = 0;
        for (int i = 0; i < 1000; ++i) {
            m.janela.resetar();
            concluir_eventos();
            // Keeps the largest gap in either direction, so a count that strays and comes back by
            // the last restart still shows.
            desvio_widgets = std::max<long>(desvio_widgets,
                                            std::abs(QApplication::allWidgets().size() - widgets));
        }
        // Where /proc is not there both readings are -1 and the growth comes out as 0.
        state.counters["rss_growth_kb"] = static_cast<double>(memoria_residente_kb() - antes);
        state.counters["widget_drift"] = static_cast<double>(desvio_widgets);
    }
}
// One iteration already holds the 1000 restarts, and the counters describe that single run.
BENCHMARK(BM_MilReinicios)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A platform chosen by the caller wins. This has to come before QApplication is built, because
    // the platform plugin is loaded then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    aplicar_tema_escuro(app);
    // Under a screen reader Qt joins the accessibility bus once the event loop runs; wait for
    // it, so every timed step pays the bridge's cost (bench/medir_com_leitor.py).
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        // Gives up after five seconds, so a run with no screen reader still starts.
        QElapsedTimer espera;
        espera.start();
        while (!QAccessible::isActive() && espera.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // Goes to stderr to stay out of the benchmark report on stdout.
    std::fprintf(stderr, "accessibility bridge active: %s\n",
                 QAccessible::isActive() ? "yes" : "no");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
