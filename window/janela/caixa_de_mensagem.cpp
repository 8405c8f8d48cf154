#include "caixa_de_mensagem.h"

void caixa_modal(QWidget* pai, QMessageBox::Icon icone, const QString& titulo,
                 const QString& texto) {
    QMessageBox caixa(icone, titulo, texto, QMessageBox::Ok, pai);
    caixa.exec();
    // Without a window manager to do it (or with one that does not), the keyboard would stay
    // with nobody once the box is gone.
    if (pai != nullptr)
        pai->activateWindow();
}
