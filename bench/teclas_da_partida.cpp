// The keys a keyboard player presses for one whole winning game, counted by playing it in the
// real window (offscreen): once with Tab and Shift+Tab alone, whichever reaches the next hole
// sooner, and once with one Tab onto the board and the arrows. Space presses each hole in both.
#include "botao_casa.h"
#include "partidas.h"
#include "rota_por_setas.h"
#include "setas.h"
#include "tema.h"
#include "velarim.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace {

struct Contagem {
    int tab = 0;
    int setas = 0;
    int espaco = 0;
    bool venceu = false;
    int total() const { return tab + setas + espaco; }
};

void teclar(Qt::Key tecla, Qt::KeyboardModifiers modificadores = {}) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : QApplication::activeWindow(), tecla, modificadores);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

template <typename Ir> Contagem jogar(Ir ir) {
    Contagem contagem;
    Velarim janela(relogio_monotonico,
                   [&](QWidget*, QMessageBox::Icon, const QString&, const QString& texto) {
                       contagem.venceu = texto.startsWith(QStringLiteral("VITÓRIA"));
                   });
    janela.show();
    janela.activateWindow();
    if (!QTest::qWaitForWindowActive(&janela))
        return {};
    for (const auto& [origem, destino] : vitoria_no_centro) {
        for (const Posicao alvo : {origem, destino}) {
            ir(janela, alvo, contagem);
            if (QApplication::focusWidget() != janela.botoes().at(alvo))
                return {};
            teclar(Qt::Key_Space);
            ++contagem.espaco;
        }
    }
    return contagem;
}

// The holes, then the two buttons: the ring Tab and Shift+Tab walk.
int parada(const QWidget* foco, const Velarim& janela) {
    const auto& todas = casas();
    for (std::size_t i = 0; i < todas.size(); ++i)
        if (janela.botoes().at(todas[i]) == foco)
            return static_cast<int>(i);
    return -1;
}

void ir_por_tab(Velarim& janela, Posicao alvo, Contagem& contagem) {
    constexpr int paradas = total_casas + 2;
    const int para = static_cast<int>(std::ranges::find(casas(), alvo) - casas().begin());
    const int de = parada(QApplication::focusWidget(), janela);
    if (de < 0) { // nothing on the board yet: the first Tab lands on the first hole
        teclar(Qt::Key_Tab);
        ++contagem.tab;
        return ir_por_tab(janela, alvo, contagem);
    }
    const int adiante = (para - de + paradas) % paradas;
    for (int i = 0; i < std::min(adiante, paradas - adiante); ++i) {
        teclar(Qt::Key_Tab, adiante <= paradas - adiante ? Qt::NoModifier : Qt::ShiftModifier);
        ++contagem.tab;
    }
}

void ir_por_setas(Velarim& janela, Posicao alvo, Contagem& contagem) {
    if (parada(QApplication::focusWidget(), janela) < 0) {
        teclar(Qt::Key_Tab);
        ++contagem.tab;
    }
    const Posicao de = static_cast<BotaoCasa*>(QApplication::focusWidget())->posicao();
    for (const auto& passo : rota_por_setas(de, alvo)) {
        teclar(tecla_do_sentido(passo.first));
        ++contagem.setas;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    aplicar_tema_escuro(app);
    const Contagem por_tab = jogar(ir_por_tab);
    const Contagem por_setas = jogar(ir_por_setas);
    std::printf("one winning game of %zu jumps, %d holes pressed with Space\n",
                vitoria_no_centro.size(), por_tab.espaco);
    std::printf("Tab and Shift+Tab only: %d keys (%d Tab/Shift+Tab + %d Space), won: %s\n",
                por_tab.total(), por_tab.tab, por_tab.espaco, por_tab.venceu ? "yes" : "no");
    std::printf("arrows: %d keys (%d Tab + %d arrows + %d Space), won: %s\n", por_setas.total(),
                por_setas.tab, por_setas.setas, por_setas.espaco, por_setas.venceu ? "yes" : "no");
    return por_tab.venceu && por_setas.venceu ? 0 : 1;
}
