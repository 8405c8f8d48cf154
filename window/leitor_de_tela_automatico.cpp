#include "leitor_de_tela.h"

// From Qt 6.5 on, the toolkit's own AT-SPI bridge follows org.a11y.Status and joins the bus when
// a screen reader starts, at any time; the game has nothing to add.
void acompanhar_leitor_de_tela() {}
