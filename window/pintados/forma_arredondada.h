#pragma once

#include <QColor>

class QPainter;
class QRect;

// A filled rounded rectangle with an optional border, drawn the way the toolkit's style sheets
// cannot: a radius of half the side or more gives a true disc at any size and scale.
struct Forma {
    QColor fundo;
    int raio = 0; // clamped to half the shorter side
    int largura_borda = 0;
    QColor cor_borda;
};

// The border is inset by half its width so it stays inside the widget.
void pintar_forma(QPainter& pintor, const QRect& area, const Forma& forma);
