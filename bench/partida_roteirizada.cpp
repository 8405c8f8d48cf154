// A scripted whole game, offscreen, for memory checking: a win through the real buttons,
// the end box answered, a restart, then a clean exit.
#include "botao_casa.h"
#include "partidas.h"
#include "tema.h"
#include "velarim.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    aplicar_tema_escuro(app);
    int caixas = 0;
    {
        Velarim janela(relogio_monotonico, [&](QWidget*, QMessageBox::Icon, const QString&,
                                               const QString&) { ++caixas; });
        janela.show();
        QCoreApplication::processEvents();
        for (const auto& [origem, destino] : vitoria_no_centro) {
            janela.botoes().at(origem)->click();
            janela.botoes().at(destino)->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        janela.resetar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return caixas == 1 ? 0 : 1;
}
