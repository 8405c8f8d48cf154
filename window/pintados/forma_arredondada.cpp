/*
 * Paints a Forma by way of Qt's global pixmap cache: a look is rendered into a transparent pixmap
 * on first use and copied to the target from then on. The cache key is built from the shape, the
 * size and the pixel ratio, so these alone may affect the rendering.
 */
#include "forma_arredondada.h"

#include <algorithm>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPixmapCache>
#include <QRectF>

namespace {

void desenhar(QPainter& pintor, const QRectF& area, const Forma& forma) {
    const qreal borda = forma.largura_borda;
    // A pen straddles its path, so the path moves in by half the border and the radius shrinks to
    // match. A 60-pixel square with radius 40 and border 4 gives a 56-pixel box with radius
    // min(40, 30) - 2 = 28, still a full circle.
    const QRectF caixa = area.adjusted(borda / 2, borda / 2, -borda / 2, -borda / 2);
    const qreal meio_lado = std::min(area.width(), area.height()) / 2.0;
    const qreal raio = std::max<qreal>(0, std::min<qreal>(forma.raio, meio_lado) - borda / 2);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(borda > 0 ? QPen(forma.cor_borda, borda) : QPen(Qt::NoPen));
    pintor.setBrush(forma.fundo);
    pintor.drawRoundedRect(caixa, raio, raio);
}

} // namespace

void pintar_forma(QPainter& pintor, const QRect& area, const Forma& forma) {
    // The board shows 33 holes in two or three looks: each look is drawn once, antialiased, for
    // the screen's pixel ratio, and copied after that.
    const qreal razao = pintor.device() ? pintor.device()->devicePixelRatioF() : 1.0;
    // A field added to Forma must join this key, or two different looks would share one image.
    const QString chave = QStringLiteral("velarim-forma-%1-%2-%3-%4-%5x%6@%7")
                              .arg(forma.fundo.rgba())
                              .arg(forma.raio)
                              .arg(forma.largura_borda)
                              .arg(forma.cor_borda.rgba())
                              .arg(area.width())
                              .arg(area.height())
                              .arg(razao);
    QPixmap pronta;
    if (!QPixmapCache::find(chave, &pronta)) {
        pronta = QPixmap(area.size() * razao);
        // With the ratio set before painting, desenhar works in logical pixels.
        pronta.setDevicePixelRatio(razao);
        // A new pixmap starts with undefined contents, which would show in the corners outside the
        // shape.
        pronta.fill(Qt::transparent);
        QPainter na_imagem(&pronta);
        desenhar(na_imagem, QRectF(QPointF(0, 0), QSizeF(area.size())), forma);
        na_imagem.end();
        QPixmapCache::insert(chave, pronta);
    }
    pintor.drawPixmap(area.topLeft(), pronta);
}
