#pragma once

#include "encaixe_na_tela.h"

#include <optional>

class QApplication;
class QScreen;

// What one desktop system needs beyond the shared code, each system in its own file.

// Before the application exists: the platform's start options.
void antes_da_aplicacao();

// Once the application exists, before any window.
void preparar_plataforma(QApplication& app);

// The space the desktop offers a new window on this screen where the screen's work area does not
// tell it: on Wayland the compositor's bounds for a toplevel, the output less its panels (and
// less the title bar it draws), with no place. Empty where the desktop offers nothing, or where
// the work area is already the answer.
std::optional<Retangulo> espaco_oferecido(const QScreen* tela);
