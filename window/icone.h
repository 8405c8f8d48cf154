#pragma once

#include <QIcon>

// The program's icon, the cross of pegs, painted at whatever size is asked for; it draws the
// same picture as the installed SVG.
QIcon icone_velarim();

// The same picture as the window's icon, for a window system that takes a list of pixmaps
// (X11's _NET_WM_ICON: 16 to 128 px). Painted once at the largest size and scaled down: Qt
// would paint each size from the scalable icon, and that was a tenth of start-up's own work.
QIcon icone_da_janela();
