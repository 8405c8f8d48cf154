#pragma once

#include "forma_arredondada.h"

#include <QAbstractButton>

// A push button painted from a Forma, with its own hover fill, shown under a real pointer only:
// a finger's tap leaves none behind. Text uses the theme's button text colour. Its own sizes
// (least width, text margin, focus ring) follow the window's scale.
class BotaoPintado : public QAbstractButton {
    Q_OBJECT
public:
    BotaoPintado(const QString& texto, QWidget* pai);

    void definir_forma(const Forma& forma);

    void definir_cor_hover(const QColor& cor);

    void definir_escala(double escala);
    double escala() const { return escala_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void sob_cursor(bool sob);

    Forma forma_;
    QColor cor_hover_;
    bool sob_cursor_ = false;
    double escala_ = 1;
};
