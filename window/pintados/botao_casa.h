#pragma once

#include "botao_pintado.h"
#include "navegacao.h"
#include "tabuleiro.h"

#include <QAccessibleWidget>

// The three looks a hole takes; every look turns the same blue under the pointer.
enum class Aparencia { peca, vazia, selecionada };

// A circular hole of the board, for one position, lado_casa across at the window's full size.
class BotaoCasa : public BotaoPintado {
    Q_OBJECT
public:
    // At the full size until dimensionar says otherwise.
    BotaoCasa(Posicao posicao, Aparencia aparencia, QWidget* pai);

    // Size, disc and ring at the window's factor.
    void dimensionar(double escala);

    Posicao posicao() const { return posicao_; }

    // Repaints and tells screen readers only when the look changes.
    void definir_aparencia(Aparencia aparencia);
    Aparencia aparencia() const { return aparencia_; }

    // Position ("Casa linha 4, coluna 2"), state ("peça", "vazia", "peça selecionada"), and
    // both as a screen reader says them: "Casa linha 4, coluna 2, peça".
    QString nome() const;
    QString estado() const;
    QString falado() const;

signals:
    // An arrow key on this hole: the board moves the focus, so it never leaves the holes.
    void seta(Sentido sentido);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    Posicao posicao_;
    Aparencia aparencia_;
};

Aparencia aparencia_da_celula(Celula celula);

// A hole as a push button named by its position and described by its state. Both are read
// from the hole when asked, so a new board tells screen readers nothing until it is shown.
class CasaAcessivel : public QAccessibleWidget {
public:
    explicit CasaAcessivel(BotaoCasa* casa);
    QString text(QAccessible::Text qual) const override;
    QStringList actionNames() const override;
    void doAction(const QString& acao) override;
};
