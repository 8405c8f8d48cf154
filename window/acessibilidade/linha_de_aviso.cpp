#include "linha_de_aviso.h"

#include "aviso_falado.h"

LinhaDeAviso::LinhaDeAviso(const QString& texto, QWidget* pai) : QLabel(texto, pai) {}

void LinhaDeAviso::avisar(const QString& texto, const QString& detalhe) {
    setText(texto);
    const bool detalhe_mudou = detalhe != detalhe_;
    detalhe_ = detalhe;
    // Readers speak a notification when it is shown, and ignore a label's name changes; a
    // fresh show per message also carries a repeated text, which changes nothing else. The
    // detail is announced as changed first: AT-SPI clients cache it, and Orca 48 reads the
    // cached one with the show.
    if (QAccessible::isActive()) {
        if (detalhe_mudou) {
            QAccessibleEvent descrito(this, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&descrito);
        }
        QAccessibleEvent mostrado(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&mostrado);
        falar_aviso(*this, texto, detalhe);
    }
}

void LinhaDeAviso::exibir(const QString& texto, const QString& detalhe) {
    setText(texto);
    detalhe_ = detalhe;
}

void LinhaDeAviso::showEvent(QShowEvent* evento) {
    QLabel::showEvent(evento);
    // A new game's line is a new widget: its first message is spoken as it appears, as the
    // toolkit's own show event makes AT-SPI readers do.
    if (QAccessible::isActive())
        falar_aviso(*this, text(), detalhe_);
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
