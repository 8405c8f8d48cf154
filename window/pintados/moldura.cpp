/*
 * Paints a stored Forma over the frame's whole rectangle and schedules a repaint when it is
 * replaced.
 */
#include "moldura.h"

#include <QPainter>

Moldura::Moldura(const Forma& forma, QWidget* pai) : QFrame(pai), forma_(forma) {}

void Moldura::definir_forma(const Forma& forma) {
    forma_ = forma;
    update();
}

void Moldura::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintar_forma(pintor, rect(), forma_);
}
