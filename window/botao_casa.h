#pragma once

#include "botao_pintado.h"
#include "tabuleiro.h"

// The three looks a hole takes; every look turns the same blue under the pointer.
enum class Aparencia { peca, vazia, selecionada };

// A 45 px circular hole of the board, for one position.
class BotaoCasa : public BotaoPintado {
    Q_OBJECT
public:
    BotaoCasa(Posicao posicao, Aparencia aparencia, QWidget* pai);

    Posicao posicao() const { return posicao_; }

    // Repaints and tells screen readers only when the look changes.
    void definir_aparencia(Aparencia aparencia);
    Aparencia aparencia() const { return aparencia_; }

    // Position and state as a screen reader says them: "Casa linha 4, coluna 2, peça".
    QString falado() const;

private:
    Posicao posicao_;
    Aparencia aparencia_;
};

Aparencia aparencia_da_celula(Celula celula);
