#pragma once

#include <functional>
#include <optional>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Reads and closes the next modal message box, which would otherwise block the test. Arm it
// before the call that opens the box. ao_abrir, if given, sees the open box first and may close
// it itself; otherwise the closer clicks OK.
struct CaixaVista {
    QString titulo;
    QString texto;
    QMessageBox::Icon icone;
    QList<QAbstractButton*>::size_type botoes;
};

class FechadorDeCaixa {
public:
    explicit FechadorDeCaixa(std::function<void(QMessageBox&)> ao_abrir = nullptr) {
        QObject::connect(&vigia_, &QTimer::timeout, [this, ao_abrir = std::move(ao_abrir)] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (caixa == nullptr)
                return;
            vista_ = CaixaVista{caixa->windowTitle(), caixa->text(), caixa->icon(),
                                caixa->buttons().size()};
            vigia_.stop();
            if (ao_abrir)
                ao_abrir(*caixa);
            if (caixa->isVisible())
                caixa->button(QMessageBox::Ok)->click();
        });
        vigia_.start(10);
    }

    const std::optional<CaixaVista>& vista() const { return vista_; }

private:
    QTimer vigia_;
    std::optional<CaixaVista> vista_;
};
