#pragma once

#include <QIcon>

class QPainter;
class QRectF;

// Draws a picture into a square area of any size.
using PintarIcone = void (*)(QPainter& pintor, const QRectF& area);

// An icon painted by the game on demand, at the exact pixel size asked for: sharp at every
// scale factor, and the same on every desktop whatever its icon theme.
QIcon icone_pintado(PintarIcone pintar);
