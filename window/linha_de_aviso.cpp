#include "linha_de_aviso.h"

LinhaDeAviso::LinhaDeAviso(const QString& texto, QWidget* pai) : QLabel(texto, pai) {}

void LinhaDeAviso::avisar(const QString& texto, const QString& detalhe) {
    setText(texto);
    detalhe_ = detalhe;
    // Readers speak a notification when it is shown, and ignore a label's name changes; a
    // fresh show per message also carries a repeated text, which changes nothing else.
    if (QAccessible::isActive()) {
        QAccessibleEvent mostrado(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&mostrado);
    }
}

AvisoAcessivel::AvisoAcessivel(LinhaDeAviso* linha)
    : QAccessibleWidget(linha, QAccessible::Notification) {}

QString AvisoAcessivel::text(QAccessible::Text qual) const {
    const auto* linha = static_cast<const LinhaDeAviso*>(widget());
    switch (qual) {
    case QAccessible::Name:
        return linha->text();
    case QAccessible::Description:
        return linha->detalhe();
    default:
        return QAccessibleWidget::text(qual);
    }
}
