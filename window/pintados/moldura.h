#pragma once

#include "forma_arredondada.h"

#include <QFrame>

// A frame that paints its own rounded background and border.
class Moldura : public QFrame {
    Q_OBJECT
public:
    Moldura(const Forma& forma, QWidget* pai);

    const Forma& forma() const { return forma_; }
    void definir_forma(const Forma& forma);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Forma forma_;
};
