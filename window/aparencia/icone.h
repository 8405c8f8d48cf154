#pragma once

#include <QIcon>

// The program's icon, the cross of pegs, painted at whatever size is asked for; it draws the
// same picture as the installed SVG.
QIcon icone_velarim();

// The same picture as the window's icon, for a window system that takes a list of pixmaps
// (X11's _NET_WM_ICON): title bar, task bar and switcher sizes, 16 to 64 px, painted once at
// 64 and scaled down. Qt would paint 16 to 128 px one by one from the scalable icon, which was
// a third of start-up's own work; larger views of an installed game take its desktop entry's SVG.
QIcon icone_da_janela();
