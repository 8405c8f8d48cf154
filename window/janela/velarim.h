#pragma once

#include "caixa_de_mensagem.h"
#include "navegacao.h"
#include "relogio.h"
#include "seguidor_de_tela.h"
#include "tabuleiro.h"

#include <map>
#include <optional>
#include <QTimer>
#include <QWidget>

class BotaoCasa;
class BotaoPintado;
class LinhaDeAviso;
class Moldura;
class QLabel;

// The counter's text: "Peças: 31".
QString texto_pecas(int pecas);

// The game's only window. Owns the board, the play state and the clock; the widgets are rebuilt
// from the board at every restart, and at the new factor whenever the window is refitted to its
// screen, and are never read back for game state.
class Velarim : public QWidget {
    Q_OBJECT
public:
    explicit Velarim(Relogio relogio = relogio_monotonico, CaixaDeMensagem caixa = caixa_modal);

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
    int px(int pixels) const { return escalado(pixels, escala()); }

    void configurar_ui();
    void tentar_mover(Posicao origem, Posicao destino);
    void verificar_fim_de_jogo();
    // The line shows texto; a screen reader hears it, then detalhe.
    void mostrar_instrucao(const QString& texto, const QColor& cor, const QString& detalhe);

    Relogio relogio_;
    CaixaDeMensagem caixa_;
    QTimer cronometro_;
    SeguidorDeTela tela_;

    Tabuleiro tabuleiro_;
    std::optional<Instante> inicio_tempo_;
    bool rodando_ = false;
    std::optional<Posicao> selecionado_;

    // Handles into the current widget tree; the tree owns them.
    std::map<Posicao, BotaoCasa*> botoes_;
    Moldura* frame_info = nullptr;
    QLabel* lbl_pecas = nullptr;
    QLabel* lbl_tempo = nullptr;
    LinhaDeAviso* lbl_instrucao = nullptr;
    Moldura* tabuleiro_frame = nullptr;
    BotaoPintado* btn_reset = nullptr;
    BotaoPintado* btn_doacao = nullptr;
};
