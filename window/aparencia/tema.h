#pragma once

#include <QColor>
#include <QFont>

class QApplication;

// Dark appearance with a blue accent for everything the window does not colour itself,
// message boxes included, whose icons the game draws itself. Call before any window exists.
void aplicar_tema_escuro(QApplication& app);

// The window's typeface at a size in pixels, so the layout, which is in pixels too and shrinks
// only by the window's own factor, holds on any DPI: Segoe UI where installed, else Open Sans, the
// closest humanist sans Debian ships, else DejaVu Sans. Needs the application to exist.
QFont fonte(int pixels, bool negrito);
