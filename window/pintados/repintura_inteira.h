#pragma once

#include <QObject>

class QWidget;

// Repaints a whole window whenever a widget inside it moves or changes size. At a fractional
// pixel ratio (150 % on GNOME 48), Qt's Wayland buffers take over the changed parts of the
// window with rounded edges, which leaves one-pixel slivers of a moved widget's old place on
// screen; a whole repaint leaves none. Widgets move only at a refit, a restart and a new
// instruction, so the cost is a few whole paints.
class RepinturaInteira : public QObject {
public:
    explicit RepinturaInteira(QWidget& janela);
    // Watches raiz and every widget inside it at the time of the call.
    void acompanhar(QWidget& raiz);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget& janela_;
};
