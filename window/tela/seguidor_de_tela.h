#pragma once

#include "encaixe_na_tela.h"
#include "espaco_oferecido.h"

#include <memory>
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
// onto another screen too, are left alone. What the desktop offers (EspacoOferecido) is asked
// without waiting: the window fits again when an answer comes. On Wayland the window is painted
// anew at each expose, so that the compositor learns at once that its configure was taken.
class SeguidorDeTela : public QObject {
    Q_OBJECT
public:
    // Sizes the window at once for the screen it will open on, and follows it from then on;
    // espaco is what the desktop offers (empty: this platform's own).
    explicit SeguidorDeTela(QWidget& janela, std::unique_ptr<EspacoOferecido> espaco = nullptr);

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
    void encaixe_devido();
    void parar_de_esperar();
    void ajustar();
    // The space the window's frame must fit: what the desktop offers a window where it says,
    // else the screen's work area.
    Retangulo area_de_trabalho();

    QWidget& janela_;
    std::unique_ptr<EspacoOferecido> espaco_;
    Encaixe encaixe_;
    Margens margens_;
    QPointer<QScreen> tela_perguntada_; // the screen the desktop was last asked about
    QTimer espaco_tardio_;
    std::size_t perguntas_tardias_ = 0;
    bool acompanhando_ = false;
    bool exposta_ = false; // exposed at least once: on show a window is sized before it is
    bool recolocar_ = false;
    QTimer encaixe_pendente_;
    // After a change of screen the desktop's new answer is waited for, up to a limit, before the
    // window fits: the answer before is for the screen as it was.
    bool pergunta_pendente_ = false; // asked once the change's signals have all come
    bool esperando_resposta_ = false;
    QTimer espera_da_resposta_;
    QMetaObject::Connection sinais_da_tela_[4];
};
