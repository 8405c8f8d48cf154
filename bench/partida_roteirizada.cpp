// A scripted whole game, offscreen, for memory checking: a win pressed on the real buttons,
// the end box answered, a restart, then a clean exit.
#include "partida_na_janela.h"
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
        concluir_eventos();
        vencer_na_janela(janela);
        janela.resetar();
        concluir_eventos();
    }
    return caixas == 1 ? 0 : 1;
}
