#include "leitor_de_tela.h"

// Where the toolkit finds a screen reader started at any time by itself, the game has nothing to
// add: Qt's AT-SPI bridge from Qt 6.5 on follows org.a11y.Status, and on Windows Qt answers UI
// Automation clients (Narrator, NVDA) whenever they start.
void acompanhar_leitor_de_tela() {}
