#include "aviso_falado.h"

#include <QAccessible>
#include <QWidget>

// Windows readers ignore a shown notification, but speak a UI Automation notification event,
// which Qt raises for a text value change. They take one text: the message and its detail
// become one sentence.
void falar_aviso(QWidget& linha, const QString& texto, const QString& detalhe) {
    QString frase = texto;
    if (!detalhe.isEmpty()) {
        const bool fechada = texto.endsWith(u'!') || texto.endsWith(u'.') || texto.endsWith(u'?');
        frase += fechada ? QLatin1String(" ") : QLatin1String(". ");
        frase += detalhe;
    }
    QAccessibleValueChangeEvent evento(&linha, frase);
    QAccessible::updateAccessibility(&evento);
}
