#pragma once

#include <QIcon>

// The message boxes' icons, drawn by the game in its own colours so they read on the dark
// background: information is a white "i" in a round peg-blue badge, warning a dark "!" in a
// selection-yellow triangle.
QIcon icone_informacao();
QIcon icone_aviso();
