// The yardstick: a Qt 6 Widgets window of the same size that draws one label, so it loads the
// fonts as any window with text does; built with the same flags.
#include "sonda_arranque.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.setFixedSize(500, 750);
    QLabel rotulo(QStringLiteral("Peças: 32"), &janela);
    janela.show();
    instalar_sonda_arranque(&rotulo);
    return app.exec();
}
