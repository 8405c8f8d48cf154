#include "plataforma.h"

// The faces come from the system (the package depends on them) and the desktop draws the title
// bar, so nothing is left to prepare.
void antes_da_aplicacao() {}

void preparar_plataforma(QApplication&) {}
