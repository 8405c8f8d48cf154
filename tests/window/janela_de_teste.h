#pragma once

#include "aparencia_esperada.h"
#include "botao_casa.h"
#include "partida_na_janela.h"
#include "velarim.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

inline void PrintTo(const QColor& cor, std::ostream* os) {
    *os << cor.name().toStdString();
}
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

// What the window shows, read from its widgets as a player would see them.
struct Visto {
    std::string casas; // 7-line picture: 'o' peg, '.' empty, '*' selected, '-' no button
    QString pecas;
    QString tempo;
    QString instrucao;
    QColor cor_instrucao;
    bool operator==(const Visto&) const = default;
};

inline void PrintTo(const Visto& v, std::ostream* os) {
    *os << "\n"
        << v.casas << v.pecas.toStdString() << " | " << v.tempo.toStdString() << " | "
        << v.instrucao.toStdString() << " " << v.cor_instrucao.name().toStdString();
}

// The screen scale factor this test process runs at.
inline double fator_pedido() {
    return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
}

template <typename T> T* unico(const QWidget& janela, const QString& nome) {
    const QList<T*> achados = janela.findChildren<T*>(nome);
    EXPECT_EQ(achados.size(), 1) << nome.toStdString();
    return achados.isEmpty() ? nullptr : achados.front();
}

inline std::vector<BotaoCasa*> casas_visiveis(const QWidget& janela) {
    std::vector<BotaoCasa*> casas;
    for (BotaoCasa* b : janela.findChildren<BotaoCasa*>())
        if (b->isVisible())
            casas.push_back(b);
    return casas;
}

inline Visto ver(const QWidget& janela) {
    Visto v;
    std::string figura(lado * (lado + 1), '-');
    for (int r = 0; r < lado; ++r)
        figura[r * (lado + 1) + lado] = '\n';
    for (BotaoCasa* b : casas_visiveis(janela)) {
        const Posicao p = b->posicao();
        const char marca = b->aparencia() == Aparencia::peca          ? 'o'
                           : b->aparencia() == Aparencia::selecionada ? '*'
                                                                      : '.';
        figura[p.linha * (lado + 1) + p.coluna] = marca;
    }
    v.casas = figura;
    if (auto* l = unico<QLabel>(janela, "lbl_pecas"))
        v.pecas = l->text();
    if (auto* l = unico<QLabel>(janela, "lbl_tempo"))
        v.tempo = l->text();
    if (auto* l = unico<QLabel>(janela, "lbl_instrucao")) {
        v.instrucao = l->text();
        v.cor_instrucao = l->palette().color(QPalette::WindowText);
    }
    return v;
}

// The holes as the screen shows them: the colour at each hole's centre, read from what the
// window last painted, so a look that changed without a repaint shows as the old look.
inline std::string casas_na_tela(Velarim& janela) {
    QCoreApplication::processEvents();
    const QImage tela = janela.screen()->grabWindow(janela.winId()).toImage();
    std::string figura(lado * (lado + 1), '-');
    for (int r = 0; r < lado; ++r)
        figura[r * (lado + 1) + lado] = '\n';
    for (const auto& [p, botao] : janela.botoes()) {
        const QColor cor = tela.pixelColor(botao->mapTo(&janela, botao->rect().center()));
        figura[p.linha * (lado + 1) + p.coluna] = cor == azul_da_peca         ? 'o'
                                                  : cor == amarelo_da_selecao ? '*'
                                                  : cor == cinza_da_vazia     ? '.'
                                                                              : '?';
    }
    return figura;
}

inline const char* figura_inicial = "--ooo--\n"
                                    "--ooo--\n"
                                    "ooooooo\n"
                                    "ooo.ooo\n"
                                    "ooooooo\n"
                                    "--ooo--\n"
                                    "--ooo--\n";

inline Visto visto_no_inicio() {
    return {figura_inicial, QStringLiteral("Peças: 32"), QStringLiteral("Tempo: 00:00"),
            QStringLiteral("Selecione uma peça"),
            QApplication::palette().color(QPalette::WindowText)};
}

inline void clicar(QWidget* botao) {
    ASSERT_NE(botao, nullptr);
    ASSERT_TRUE(botao->isVisible());
    QTest::mouseClick(botao, Qt::LeftButton, {}, botao->rect().center());
}

// The window moved onto the other of the suite's two screens, whose work area differs, and
// refitted there; fails where the window keeps its size.
inline void reencaixar_na_outra_tela(Velarim& janela) {
    const QList<QScreen*> telas = QGuiApplication::screens();
    ASSERT_EQ(telas.size(), 2) << "the suite runs on two screens";
    QScreen* outra = telas[telas[0] == janela.screen() ? 1 : 0];
    const QSize antes = janela.size();
    janela.move(outra->availableGeometry().topLeft());
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.size() != antes; }))
        << "no refit on screen " << outra->name().toStdString();
    // The new size reaches the nested layouts over a few turns of the event loop.
    const auto* tabuleiro = janela.findChild<QWidget*>("tabuleiro_frame");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        concluir_eventos();
        return tabuleiro->size() == tabuleiro->sizeHint() &&
               std::abs(tabuleiro->geometry().center().x() - janela.width() / 2) <= 1;
    })) << "the board was not laid out anew";
}

inline QColor cor_em(QWidget& w, QPoint p) {
    return w.grab().toImage().pixelColor(p);
}

// Counts the window's clock ticks against the firings of its timer. A running game reads its
// clock once a tick, and its one timer fires once a tick: a second reading before the timer fires
// again is a tick of a second chain. Readings made while aparte is set (a press that starts a
// game reads the start time) are not ticks.
class ContaTiques {
public:
    // From now on, against the window's timer.
    void acompanhar(const Velarim& janela) {
        auto* relogio = janela.findChild<QTimer*>(QStringLiteral("cronometro"));
        ASSERT_NE(relogio, nullptr);
        // Connected after the window's own tick, so a firing counts once its tick has read.
        QObject::connect(relogio, &QTimer::timeout, relogio, [this] {
            ++disparos;
            desde_o_disparo_ = 0;
        });
    }

    // The window read its clock.
    void leu() {
        if (!aparte && ++desde_o_disparo_ > 1)
            ++a_mais;
    }

    int disparos = 0; // the timer's firings so far
    int a_mais = 0;   // readings beyond one between two firings
    bool aparte = false;

private:
    int desde_o_disparo_ = 0;
};

// A shown window whose clock and message boxes the test controls: time moves only when the
// test says, and each box is recorded with what the window showed while it was open.
class JanelaControlada : public testing::Test {
protected:
    struct CaixaMostrada {
        QMessageBox::Icon icone;
        QString titulo;
        QString texto;
        Visto visto;
        bool rodando;
    };

    void SetUp() override {
        janela = std::make_unique<Velarim>(
            [this] {
                tiques.leu();
                return agora;
            },
            [this](QWidget* pai, QMessageBox::Icon icone, const QString& titulo,
                   const QString& texto) {
                EXPECT_EQ(pai, janela.get());
                caixas.push_back({icone, titulo, texto, ver(*janela), janela->rodando()});
                if (durante_caixa)
                    durante_caixa();
            });
        tiques.acompanhar(*janela);
        ASSERT_FALSE(HasFatalFailure());
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }

    void pressionar(Posicao p) {
        ASSERT_EQ(janela->botoes().count(p), 1u) << p.linha << "," << p.coluna;
        clicar(janela->botoes().at(p));
        concluir_eventos();
    }

    void jogar(std::span<const Salto> saltos) { jogar_na_janela(*janela, saltos); }

    // Moves the window onto the suite's other screen, of another size, and waits for its refit.
    void reencaixar() { reencaixar_na_outra_tela(*janela); }

    void passar(std::chrono::milliseconds tempo) { agora += tempo; }

    QString tempo_mostrado() const { return ver(*janela).tempo; }

    Instante agora = Instante{} + std::chrono::hours(1000);
    ContaTiques tiques;
    std::vector<CaixaMostrada> caixas;
    std::function<void()> durante_caixa;
    std::unique_ptr<Velarim> janela;
};
