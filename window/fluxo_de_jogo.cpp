/*
 * Gives three game-flow handlers empty bodies, so calling them changes nothing.
 */
#include "velarim.h"

void Velarim::clique_casa(int, int) {}

void Velarim::tentar_mover(Posicao, Posicao) {}

void Velarim::verificar_fim_de_jogo() {}
