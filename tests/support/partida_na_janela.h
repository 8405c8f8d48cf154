#pragma once

#include "botao_casa.h"
#include "partidas.h"
#include "velarim.h"

#include <QCoreApplication>
#include <QTest>
#include <span>

// Games played in the real window as a player plays them with the mouse: one way for the tests
// and the benchmarks alike.

// What the event loop does once a handler returns: the widgets a rebuild left go, layouts settle
// and every dirty widget is painted.
inline void concluir_eventos() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Presses each jump's two holes at their centres, the window settling after each press. An end
// box the last jump opens is answered by whatever the window was given to answer it.
inline void jogar_na_janela(Velarim& janela, std::span<const Salto> saltos) {
    for (const auto& [origem, destino] : saltos) {
        for (const Posicao p : {origem, destino}) {
            BotaoCasa* casa = janela.botoes().at(p);
            QTest::mouseClick(casa, Qt::LeftButton, {}, casa->rect().center());
            concluir_eventos();
        }
    }
}

inline void vencer_na_janela(Velarim& janela) {
    jogar_na_janela(janela, vitoria_no_centro);
}
