/*
 * Fills and outlines a rounded rectangle, keeping the border inside the given area.
 */
#include "forma_arredondada.h"

#include <algorithm>
#include <QPainter>
#include <QPen>
#include <QRectF>

void pintar_forma(QPainter& pintor, const QRect& area, const Forma& forma) {
    const qreal borda = forma.largura_borda;
    const QRectF caixa = QRectF(area).adjusted(borda / 2, borda / 2, -borda / 2, -borda / 2);
    const qreal meio_lado = std::min(area.width(), area.height()) / 2.0;
    // The path runs along the middle of the border, so radius 10 with border 4 becomes 8; a larger
    // radius is first capped at half the shorter side.
    const qreal raio = std::max<qreal>(0, std::min<qreal>(forma.raio, meio_lado) - borda / 2);

    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(borda > 0 ? QPen(forma.cor_borda, borda) : QPen(Qt::NoPen));
    pintor.setBrush(forma.fundo);
    pintor.drawRoundedRect(caixa, raio, raio);
    pintor.restore();
}
