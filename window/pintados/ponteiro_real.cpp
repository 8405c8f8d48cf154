#include "ponteiro_real.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {

// Sees every mouse event as it reaches a window, before the widgets, and so before the Enter
// the toolkit makes of it.
class Vigia : public QObject {
public:
    bool real = true;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (objeto->isWindowType())
                real = static_cast<QMouseEvent*>(evento)->source() == Qt::MouseEventNotSynthesized;
            break;
        default:
            break;
        }
        return false;
    }
};

Vigia& vigia() {
    static Vigia* unico = [] {
        auto* v = new Vigia;
        v->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(v);
        return v;
    }();
    return *unico;
}

} // namespace

bool ponteiro_real() {
    return vigia().real;
}
