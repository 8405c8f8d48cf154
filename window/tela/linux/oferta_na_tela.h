#pragma once

#include "encaixe_na_tela.h"

#include <optional>

// What a compositor's offer for a new window (its bounds) means for a window on a screen of
// tela's size in logical pixels; escala is the screen's scale where the desktop lays it out in
// device pixels, else 1. The offer is made for the
// screen under the pointer, which need not be the window's (a window sent to another screen by
// keys leaves the pointer behind); and GNOME 43, on a screen laid out in device pixels (a whole
// scale, no fractional scaling), sends it in device pixels. So an offer larger than the screen
// is read as device pixels where, divided by the scale, it fits; and an offer is used only where
// it can be this screen's work area: no larger than the screen, and short of it by no more than
// panels take. Empty where it cannot be.
std::optional<Retangulo> oferta_na_tela(const Retangulo& oferta, const Retangulo& tela,
                                        double escala);
