#pragma once

#include <QIcon>

// The program's icon, the cross of pegs, painted at whatever size is asked for; it draws the
// same picture as the installed SVG.
QIcon icone_velarim();
