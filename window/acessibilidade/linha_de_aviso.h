#pragma once

#include <QAccessibleWidget>
#include <QLabel>

// The instruction line. Besides showing its text, it hands each message to screen readers as a
// notification, repeats included, with a spoken detail (what the message is about) after it.
class LinhaDeAviso : public QLabel {
    Q_OBJECT
public:
    LinhaDeAviso(const QString& texto, QWidget* pai);

    // Shows a new message and hands it to screen readers.
    void avisar(const QString& texto, const QString& detalhe);
    // Shows a message without telling anyone: a new line is told when it is shown.
    void exibir(const QString& texto, const QString& detalhe);
    const QString& detalhe() const { return detalhe_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QString detalhe_;
};

// Role Notification; the name is the line's text and the description its detail.
class AvisoAcessivel : public QAccessibleWidget {
public:
    explicit AvisoAcessivel(LinhaDeAviso* linha);
    QString text(QAccessible::Text qual) const override;
};
