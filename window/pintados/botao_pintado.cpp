#include "botao_pintado.h"

#include "encaixe_na_tela.h"
#include "medidas.h"
#include "ponteiro_real.h"

#include <algorithm>
#include <cmath>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Relative luminance as WCAG defines it.
qreal luminancia(const QColor& cor) {
    const auto canal = [](qreal v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}

// White or black, whichever stands out more against the fill: white rings the dark holes,
// black the blue and yellow ones, both well above 3:1.
QColor cor_do_anel(const QColor& fundo) {
    const qreal l = luminancia(fundo);
    return (1.05 / (l + 0.05)) >= ((l + 0.05) / 0.05) ? QColor(Qt::white) : QColor(Qt::black);
}
} // namespace

BotaoPintado::BotaoPintado(const QString& texto, QWidget* pai) : QAbstractButton(pai) {
    setText(texto);
    // Keyboard focus only: a mouse press must not leave a focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    // Moves without a button tell a real pointer from a finger, watched from the first button
    // on.
    setMouseTracking(true);
    ponteiro_real();
}

void BotaoPintado::definir_forma(const Forma& forma) {
    forma_ = forma;
    update();
}

void BotaoPintado::definir_escala(double escala) {
    escala_ = escala;
    updateGeometry();
    update();
}

void BotaoPintado::definir_cor_hover(const QColor& cor) {
    cor_hover_ = cor;
    update();
}

QSize BotaoPintado::sizeHint() const {
    const int texto = QFontMetrics(font()).horizontalAdvance(text());
    return {std::max(escalado(largura_minima_botao, escala_),
                     texto + 2 * escalado(margem_texto_botao, escala_)),
            escalado(altura_botao, escala_)};
}

void BotaoPintado::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    Forma pintada = forma_;
    if (sob_cursor_ && cor_hover_.isValid())
        pintada.fundo = cor_hover_;
    pintar_forma(pintor, rect(), pintada);
    if (hasFocus()) {
        // A dotted ring inside the shape, so every look keeps its own colours.
        const qreal recuo = recuo_anel * escala_;
        const QRectF area = QRectF(rect()).adjusted(recuo, recuo, -recuo, -recuo);
        const qreal raio =
            std::clamp<qreal>(forma_.raio - recuo, 0, std::min(area.width(), area.height()) / 2);
        pintor.save();
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(QPen(cor_do_anel(pintada.fundo), traco_anel * escala_, Qt::DotLine));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRoundedRect(area, raio, raio);
        pintor.restore();
    }
    if (!text().isEmpty()) {
        pintor.setPen(palette().color(QPalette::ButtonText));
        pintor.setFont(font());
        pintor.drawText(rect(), Qt::AlignCenter, text());
    }
}

void BotaoPintado::sob_cursor(bool sob) {
    if (sob == sob_cursor_)
        return;
    sob_cursor_ = sob;
    update();
}

void BotaoPintado::enterEvent(QEnterEvent* evento) {
    sob_cursor(ponteiro_real());
    QAbstractButton::enterEvent(evento);
}

void BotaoPintado::leaveEvent(QEvent* evento) {
    sob_cursor(false);
    QAbstractButton::leaveEvent(evento);
}

void BotaoPintado::mouseMoveEvent(QMouseEvent* evento) {
    sob_cursor(evento->source() == Qt::MouseEventNotSynthesized &&
               rect().contains(evento->position().toPoint()));
    QAbstractButton::mouseMoveEvent(evento);
}

void BotaoPintado::mousePressEvent(QMouseEvent* evento) {
    if (evento->source() != Qt::MouseEventNotSynthesized)
        sob_cursor(false);
    QAbstractButton::mousePressEvent(evento);
}

void BotaoPintado::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->source() != Qt::MouseEventNotSynthesized)
        sob_cursor(false);
    QAbstractButton::mouseReleaseEvent(evento);
}
