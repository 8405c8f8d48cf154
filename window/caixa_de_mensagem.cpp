/*
 * Blocks the caller in a nested event loop until the box closes.
 */
#include "caixa_de_mensagem.h"

void caixa_modal(QWidget* pai, QMessageBox::Icon icone, const QString& titulo,
                 const QString& texto) {
    QMessageBox caixa(icone, titulo, texto, QMessageBox::Ok, pai);
    caixa.exec();
}
