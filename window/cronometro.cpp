/*
 * Each clock tick only starts the timer again, changing no label.
 */
#include "velarim.h"

void Velarim::atualizar_cronometro() {
    cronometro_.start();
}
