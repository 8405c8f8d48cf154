/*
 * Turns a plain drawing function into a QIcon. The engine holds just the function pointer and
 * calls it on every paint or pixmap request.
 */
#include "icone_pintado.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

class MotorIcone : public QIconEngine {
public:
    explicit MotorIcone(PintarIcone pintar) : pintar_(pintar) {}

    void paint(QPainter* pintor, const QRect& area, QIcon::Mode, QIcon::State) override {
        pintar_(*pintor, area);
    }

    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        QPixmap imagem(tamanho);
        // A new pixmap's pixels are undefined, and the drawing may leave some untouched.
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        paint(&pintor, imagem.rect(), modo, estado);
        return imagem;
    }

    QIconEngine* clone() const override { return new MotorIcone(pintar_); }

private:
    PintarIcone pintar_;
};

} // namespace

QIcon icone_pintado(PintarIcone pintar) {
    // The QIcon takes ownership of the engine.
    return QIcon(new MotorIcone(pintar));
}
