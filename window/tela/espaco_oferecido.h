#pragma once

#include "encaixe_na_tela.h"

#include <optional>

class QScreen;

// The space the desktop offers a new window on this screen where the screen's work area does not
// tell it: on Wayland the compositor's bounds for a toplevel, the output less its panels (and
// less the title bar it draws), with no place, in the window's pixels. An offer made for another
// screen gives way to what this one took before, or to the whole screen where the toolkit has its
// size wrong. Empty where the desktop offers nothing, or where the work area is the answer.
std::optional<Retangulo> espaco_oferecido(const QScreen* tela);

// Starts the first question where the program is about to open a Wayland display, on a thread
// of its own, so that the answer comes while the toolkit starts; the first espaco_oferecido
// takes it. Nothing elsewhere. Called once, before the application object exists.
void perguntar_espaco_cedo();
