#include "leitor_de_tela.h"

// Qt answers UI Automation clients, Narrator and NVDA, whenever they start: nothing to watch.
void acompanhar_leitor_de_tela() {}
