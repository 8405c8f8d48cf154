#pragma once

#include "encaixe_na_tela.h"

#include <optional>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QScreen;
class QWidget;

// Keeps a top-level window inside its screen's work area. Where the full window and its frame
// fit, it stays at 500 x 750; where not, it gets the largest size of 2 : 3 that does, and
// fator_mudou tells its owner to draw everything at the new factor. It is nudged back inside the
// work area when it first shows and when that area or its frame changes; the player's own moves,
// onto another screen too, are left alone.
class SeguidorDeTela : public QObject {
    Q_OBJECT
public:
    // Sizes the window at once for the screen it will open on, and follows it from then on.
    explicit SeguidorDeTela(QWidget& janela);

    // The factor every size of the window is drawn at: 1 at its full size.
    double fator() const { return encaixe_.fator; }

signals:
    // The window has just been given a new size, at this factor.
    void fator_mudou(double fator);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ao_mostrar();
    void acompanhar_tela(QScreen* tela);
    void tela_mudou(bool recolocar);
    void perguntar_de_novo();
    void perguntar_mais_tarde();
    void pedir_encaixe(bool recolocar);
    void ajustar();
    // The space the window's frame must fit: what the desktop offers a window where it says,
    // else the screen's work area; asked again once the screen changes.
    Retangulo area_de_trabalho();

    QWidget& janela_;
    Encaixe encaixe_;
    Margens margens_;
    std::optional<Retangulo> espaco_;
    QPointer<QScreen> tela_do_espaco_; // a screen that goes is asked anew
    bool espaco_vencido_ = true;
    QTimer espaco_tardio_;
    std::size_t perguntas_tardias_ = 0;
    bool acompanhando_ = false;
    bool recolocar_ = false;
    QTimer encaixe_pendente_;
    QMetaObject::Connection sinais_da_tela_[4];
};
