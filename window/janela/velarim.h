#pragma once

#include "caixa_de_mensagem.h"
#include "navegacao.h"
#include "relogio.h"
#include "repintura_inteira.h"
#include "seguidor_de_tela.h"
#include "tabuleiro.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QColor>
#include <QTimer>
#include <QWidget>
#include <vector>

class BotaoCasa;
class BotaoPintado;
class LinhaDeAviso;
class Moldura;
class QLabel;

// The counter's text: "Peças: 31".
QString texto_pecas(int pecas);

// The game's only window. Owns the board, the play state and the clock; the widgets are built
// from that state at every restart and never read back for it. A refit to the window's screen
// only gives the same widgets their sizes at the new factor, so the game, the focus and what
// screen readers last heard stay as they were.
class Velarim : public QWidget {
    Q_OBJECT
public:
    // espaco: what the desktop offers the window (empty: this platform's own).
    explicit Velarim(Relogio relogio = relogio_monotonico, CaixaDeMensagem caixa = caixa_modal,
                     std::unique_ptr<EspacoOferecido> espaco = nullptr);

    const Tabuleiro& tabuleiro() const { return tabuleiro_; }
    std::optional<Posicao> selecionado() const { return selecionado_; }
    bool rodando() const { return rodando_; }
    const std::map<Posicao, BotaoCasa*>& botoes() const { return botoes_; }

    // Handlers; the widgets call them, and so may a test.
    void clique_casa(int r, int c);
    void resetar();
    void mostrar_doacao();
    // One clock tick; re-arms itself 1000 ms later, so exactly one chain runs.
    void atualizar_cronometro();
    // Counter and every hole from the board; public so it can be measured alone.
    void atualizar_visual();
    // An arrow key on the hole at de: the focus goes to the next hole that way, if any.
    void mover_foco(Posicao de, Sentido sentido);

    // The factor every size of the window is drawn at: 1 at its full 500 x 750, less while its
    // screen's work area is too small for that.
    double escala() const { return tela_.fator(); }

private:
    // What the instruction line says: its text, its colour (invalid: the theme's own) and the
    // detail a screen reader hears after it.
    struct Instrucao {
        QString texto;
        QColor cor;
        QString detalhe;
    };
    static Instrucao instrucao_inicial();

    // Builds every widget from the play state: board, selection, line, counter and clock.
    void configurar_ui();
    // Gives every widget its sizes at the window's factor.
    void aplicar_escala();
    void tentar_mover(Posicao origem, Posicao destino);
    void verificar_fim_de_jogo();
    // The line shows the new instruction; a screen reader hears its text, then its detail.
    void mostrar_instrucao(const Instrucao& instrucao);

    Relogio relogio_;
    CaixaDeMensagem caixa_;
    QTimer cronometro_;
    SeguidorDeTela tela_;
    RepinturaInteira repintura_{*this};

    Tabuleiro tabuleiro_;
    std::optional<Instante> inicio_tempo_;
    bool rodando_ = false;
    std::optional<Posicao> selecionado_;
    Instrucao instrucao_ = instrucao_inicial();
    // The time the clock label shows: it changes at a tick of a running game, so it also holds
    // the last time of an ended game while its box is open.
    std::chrono::seconds tempo_mostrado_{0};

    // Handles into the current widget tree; the tree owns them.
    std::map<Posicao, BotaoCasa*> botoes_;
    Moldura* frame_info = nullptr;
    QLabel* lbl_pecas = nullptr;
    QLabel* lbl_tempo = nullptr;
    LinhaDeAviso* lbl_instrucao = nullptr;
    Moldura* tabuleiro_frame = nullptr;
    BotaoPintado* btn_reset = nullptr;
    BotaoPintado* btn_doacao = nullptr;
    // Each size the build gave a widget of the current tree, as a function of the factor.
    std::vector<std::function<void(double)>> medidas_;
};
