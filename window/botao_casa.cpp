/*
 * Implements the button for one hole of the board. A single Aparencia value drives both what is
 * seen and what is spoken: forma_de turns it into colours and a border, descricao into words. The
 * constructor and definir_aparencia apply the two together, so the picture and the accessible
 * description stay in step.
 */
#include "botao_casa.h"

namespace {

constexpr int lado_casa = 45;
constexpr int raio_casa = 23; // over half the side: a disc

Forma forma_de(Aparencia aparencia) {
    switch (aparencia) {
    case Aparencia::peca:
        return {QColor("#3B82F6"), raio_casa, 0, {}};
    case Aparencia::vazia:
        return {QColor("#2B2B2B"), raio_casa, 0, {}};
    case Aparencia::selecionada:
        return {QColor("#FACC15"), raio_casa, 3, QColor("white")};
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
    // A cell alone never gives the selected look; that one has to be asked for explicitly.
    return celula == peca ? Aparencia::peca : Aparencia::vazia;
}

BotaoCasa::BotaoCasa(Posicao posicao, Aparencia aparencia, QWidget* pai)
    : BotaoPintado(QString(), pai), posicao_(posicao), aparencia_(aparencia) {
    // The object name counts from 0 and the spoken name from 1: casa_0_3 is read as "Casa linha 1,
    // coluna 4".
    setObjectName(QStringLiteral("casa_%1_%2").arg(posicao.linha).arg(posicao.coluna));
    setAccessibleName(
        QStringLiteral("Casa linha %1, coluna %2").arg(posicao.linha + 1).arg(posicao.coluna + 1));
    setAccessibleDescription(descricao(aparencia));
    setFixedSize(lado_casa, lado_casa);
    definir_cor_hover(QColor("#60A5FA"));
    definir_forma(forma_de(aparencia));
}

void BotaoCasa::definir_aparencia(Aparencia aparencia) {
    if (aparencia == aparencia_)
        return;
    aparencia_ = aparencia;
    setAccessibleDescription(descricao(aparencia));
    definir_forma(forma_de(aparencia));
}

QString BotaoCasa::falado() const {
    // Gives, for example, "Casa linha 1, coluna 4, peça".
    return accessibleName() + QStringLiteral(", ") + accessibleDescription();
}
