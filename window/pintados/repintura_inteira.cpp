/*
 * Filters the events of watched widgets and schedules a window repaint on a move or resize,
 * without consuming the event.
 */
#include "repintura_inteira.h"

#include <QEvent>
#include <QWidget>

RepinturaInteira::RepinturaInteira(QWidget& janela) : janela_(janela) {}

void RepinturaInteira::acompanhar(QWidget& raiz) {
    raiz.installEventFilter(this);
    for (QWidget* dentro : raiz.findChildren<QWidget*>())
        dentro->installEventFilter(this);
}

bool RepinturaInteira::eventFilter(QObject* objeto, QEvent* evento) {
    // update() only queues a paint, so several moves in one pass can share it.
    if (evento->type() == QEvent::Move || evento->type() == QEvent::Resize)
        janela_.update();
    return QObject::eventFilter(objeto, evento);
}
