#pragma once

#include <functional>
#include <QMessageBox>

// Shows a modal box with one OK button and returns once the player has closed it, with the
// keyboard given back to the window the box was opened over.
using CaixaDeMensagem = std::function<void(QWidget* pai, QMessageBox::Icon icone,
                                           const QString& titulo, const QString& texto)>;

void caixa_modal(QWidget* pai, QMessageBox::Icon icone, const QString& titulo,
                 const QString& texto);
