/*
 * Draws the information and warning signs for message boxes as vector shapes, each wrapped by
 * icone_pintado into an icon that repaints at the requested size. Both share preparar, which maps
 * the target area onto their common unit square; as it changes the painter's transform, each
 * drawing saves the painter before the call and restores it after.
 */
#include "icones_de_caixa.h"

#include "icone_pintado.h"
#include "paleta.h"

#include <QPainter>

namespace {

// Both drawings use a 64-unit square.
void preparar(QPainter& pintor, const QRectF& area) {
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.translate(area.topLeft());
    pintor.scale(area.width() / 64.0, area.height() / 64.0);
}

void pintar_informacao(QPainter& pintor, const QRectF& area) {
    pintor.save();
    preparar(pintor, area);
    pintor.setPen(QPen(azul_claro, 2));
    pintor.setBrush(azul_peca);
    pintor.drawEllipse(QPointF(32, 32), 29, 29);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(branco);
    pintor.drawEllipse(QPointF(32, 18.5), 4.5, 4.5);
    // The stem starts at y 27 and the dot above ends at 23, leaving a 4-unit gap.
    pintor.drawRoundedRect(QRectF(28, 27, 8, 21), 3, 3);
    pintor.restore();
}

void pintar_aviso(QPainter& pintor, const QRectF& area) {
    pintor.save();
    preparar(pintor, area);
    // A wide round-joined outline in the fill colour rounds the triangle's corners.
    pintor.setPen(QPen(amarelo_selecao, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    pintor.setBrush(amarelo_selecao);
    pintor.drawPolygon(QPolygonF({QPointF(32, 8), QPointF(59, 56), QPointF(5, 56)}));
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(fundo_tabuleiro);
    pintor.drawRoundedRect(QRectF(28.5, 22, 7, 21), 3.5, 3.5);
    pintor.drawEllipse(QPointF(32, 49.5), 4, 4);
    pintor.restore();
}

} // namespace

QIcon icone_informacao() {
    return icone_pintado(pintar_informacao);
}

QIcon icone_aviso() {
    return icone_pintado(pintar_aviso);
}
