#include "cronometro.h"
#include "velarim.h"

#include <QLabel>

QString texto_tempo(std::chrono::seconds decorrido) {
    const auto minutos = decorrido.count() / 60;
    const auto segundos = decorrido.count() % 60;
    return QStringLiteral("Tempo: %1:%2")
        .arg(minutos, 2, 10, QLatin1Char('0'))
        .arg(segundos, 2, 10, QLatin1Char('0'));
}

void Velarim::atualizar_cronometro() {
    // Worked out afresh from the start at every tick, so a late tick delays the label but
    // never puts it wrong.
    if (rodando_ && inicio_tempo_) {
        tempo_mostrado_ =
            std::chrono::duration_cast<std::chrono::seconds>(relogio_() - *inicio_tempo_);
        lbl_tempo->setText(texto_tempo(tempo_mostrado_));
    }
    cronometro_.start();
}
