// The yardstick: an empty Qt 6 Widgets window of the same size, built with the same flags.
#include "sonda_arranque.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.setFixedSize(500, 750);
    janela.show();
    instalar_sonda_arranque(&janela);
    return app.exec();
}
