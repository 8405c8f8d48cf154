/*
 * Turns one hole's look into the shape its button paints and into the words a screen reader says.
 * The look kept in aparencia_ is what the rest depends on: resizing and changing the look both
 * rebuild the shape from it and the stored scale, while the spoken state is read from it when
 * asked. Plain arrow keys leave as the seta signal, and the accessible wrapper turns a press
 * action into an ordinary click.
 */
#include "botao_casa.h"

#include "encaixe_na_tela.h"
#include "medidas.h"
#include "paleta.h"
#include "setas.h"

#include <QKeyEvent>

namespace {

// The radius and ring width are scaled here because the painter takes a Forma's numbers as they
// stand. Only the selected look has a border.
Forma forma_de(Aparencia aparencia, double escala) {
    const int raio = escalado(raio_casa, escala);
    switch (aparencia) {
    case Aparencia::peca:
        return {azul_peca, raio, 0, {}};
    case Aparencia::vazia:
        return {cinza_vazia, raio, 0, {}};
    case Aparencia::selecionada:
        return {amarelo_selecao, raio, escalado(borda_selecionada, escala), branco};
    }
    return {};
}

QString descricao(Aparencia aparencia) {
    switch (aparencia) {
    case Aparencia::peca:
        return QStringLiteral("peça");
    case Aparencia::vazia:
        return QStringLiteral("vazia");
    case Aparencia::selecionada:
        return QStringLiteral("peça selecionada");
    }
    return {};
}

} // namespace

Aparencia aparencia_da_celula(Celula celula) {
    return celula == peca ? Aparencia::peca : Aparencia::vazia;
}

BotaoCasa::BotaoCasa(Posicao posicao, Aparencia aparencia, QWidget* pai)
    : BotaoPintado(QString(), pai), posicao_(posicao), aparencia_(aparencia) {
    // The object name counts from zero while nome() counts from one: linha 3, coluna 1 gives
    // casa_3_1 but "Casa linha 4, coluna 2".
    setObjectName(QStringLiteral("casa_%1_%2").arg(posicao.linha).arg(posicao.coluna));
    definir_cor_hover(azul_claro);
    dimensionar(1);
}

void BotaoCasa::dimensionar(double escala) {
    // The factor is stored because definir_aparencia later reads it back through escala() to
    // rebuild the shape at the current size.
    definir_escala(escala);
    setFixedSize(escalado(lado_casa, escala), escalado(lado_casa, escala));
    definir_forma(forma_de(aparencia_, escala));
}

void BotaoCasa::definir_aparencia(Aparencia aparencia) {
    if (aparencia == aparencia_)
        return;
    // The new look is stored before the event goes out, since a screen reader may answer by asking
    // for estado() at once.
    aparencia_ = aparencia;
    definir_forma(forma_de(aparencia, escala()));
    if (QAccessible::isActive()) {
        QAccessibleEvent mudou(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&mudou);
    }
}

void BotaoCasa::keyPressEvent(QKeyEvent* evento) {
    // The button's own arrow handling would walk the tab order instead, out of the board. Plain
    // arrows, from either keypad, step; a modified one does nothing here.
    const auto sentido = sentido_da_tecla(evento->key());
    if (!sentido)
        BotaoPintado::keyPressEvent(evento);
    else if (evento->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
        evento->ignore();
    else
        emit seta(*sentido);
}

QString BotaoCasa::nome() const {
    return QStringLiteral("Casa linha %1, coluna %2")
        .arg(posicao_.linha + 1)
        .arg(posicao_.coluna + 1);
}

QString BotaoCasa::estado() const {
    return descricao(aparencia_);
}

QString BotaoCasa::falado() const {
    return nome() + QStringLiteral(", ") + estado();
}

CasaAcessivel::CasaAcessivel(BotaoCasa* casa) : QAccessibleWidget(casa, QAccessible::Button) {}

QString CasaAcessivel::text(QAccessible::Text qual) const {
    // The cast holds because the constructor takes nothing but a BotaoCasa.
    const auto* casa = static_cast<const BotaoCasa*>(widget());
    switch (qual) {
    case QAccessible::Name:
        return casa->nome();
    case QAccessible::Description:
        return casa->estado();
    default:
        return QAccessibleWidget::text(qual);
    }
}

QStringList CasaAcessivel::actionNames() const {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

// A press goes through click(), so it emits the same signals as a mouse click and does nothing on
// a disabled hole.
void CasaAcessivel::doAction(const QString& acao) {
    if (acao == pressAction())
        static_cast<BotaoCasa*>(widget())->click();
    else
        QAccessibleWidget::doAction(acao);
}
