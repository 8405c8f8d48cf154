#include "botao_casa.h"
#include "velarim.h"

void Velarim::mover_foco(Posicao de, Sentido sentido) {
    const Posicao para = casa_seguinte(de, sentido);
    if (para != de)
        // A keyboard step like Tab's, so the ring shows and screen readers say where it landed.
        botoes_.at(para)->setFocus(Qt::TabFocusReason);
}
