#pragma once

#include "medidas.h"

// How much the window shrinks to fit its screen, and where it then stands. Plain logical pixels
// and no toolkit types, so the arithmetic is checked on its own.

struct Retangulo {
    int x = 0;
    int y = 0;
    int largura = 0;
    int altura = 0;
    bool operator==(const Retangulo&) const = default;
};

// The frame the desktop draws around the window: title bar and borders.
struct Margens {
    int esquerda = 0;
    int topo = 0;
    int direita = 0;
    int base = 0;
    bool operator==(const Margens&) const = default;
};

struct Encaixe {
    double fator = 1; // every size of the window is multiplied by it
    int largura = largura_plena;
    int altura = altura_plena;
    bool operator==(const Encaixe&) const = default;
};

// The largest window of 2 : 3, up to the full size, whose frame fits the work area; never less
// than the smallest size, even where that does not fit.
Encaixe encaixar(const Retangulo& area_de_trabalho, const Margens& moldura);

// Where a frame goes so that it lies inside the work area: where it is if it already does, else
// the nearest place that does. A frame larger than the area keeps its top-left corner, with the
// title bar, inside it.
Retangulo dentro_da_area(const Retangulo& area_de_trabalho, const Retangulo& moldura);

// A size of the full window at a factor, to the nearest pixel; the full size is unchanged.
int escalado(int pixels, double fator);
