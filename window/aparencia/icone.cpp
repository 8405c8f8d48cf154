/*
 * Draws the cross of pegs in one function, pintar_icone, and offers it in two forms: an icon that
 * runs the drawing again for each request, and a fixed set of pixmaps scaled from a single
 * painting. Which holes look filled is read from a freshly built Tabuleiro, so the picture follows
 * the board's starting state.
 */
#include "icone.h"

#include "icone_pintado.h"
#include "paleta.h"
#include "tabuleiro.h"

#include <QPainter>

namespace {

// Geometry on a 256-unit square, as in the SVG.
void pintar_icone(QPainter& pintor, const QRectF& area) {
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.translate(area.topLeft());
    pintor.scale(area.width() / 256.0, area.height() / 256.0);
    pintor.setPen(QPen(cinza_borda, 8));
    pintor.setBrush(fundo_tabuleiro);
    pintor.drawRoundedRect(QRectF(4, 4, 248, 248), 40, 40);
    pintor.setPen(Qt::NoPen);
    const Tabuleiro inicial;
    for (const Posicao p : casas()) {
        pintor.setBrush(inicial.celula(p) == peca ? azul_peca : cinza_vazia);
        // Centres are 32 units apart, starting at 32: row 3, column 3 lands on (128, 128), the
        // middle of the square.
        pintor.drawEllipse(QPointF(32 + 32 * p.coluna, 32 + 32 * p.linha), 13, 13);
    }
    pintor.restore();
}

} // namespace

QIcon icone_velarim() {
    return icone_pintado(pintar_icone);
}

QIcon icone_da_janela() {
    const int maior = 64;
    QImage grande(maior, maior, QImage::Format_ARGB32_Premultiplied);
    grande.fill(Qt::transparent);
    QPainter pintor(&grande);
    pintar_icone(pintor, grande.rect());
    pintor.end();
    QIcon icone;
    for (const int lado : {16, 24, 32, 48})
        icone.addPixmap(QPixmap::fromImage(
            grande.scaled(lado, lado, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    icone.addPixmap(QPixmap::fromImage(grande));
    return icone;
}
