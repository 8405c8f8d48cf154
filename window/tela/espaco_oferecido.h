#pragma once

#include "encaixe_na_tela.h"

#include <chrono>
#include <memory>
#include <optional>
#include <QObject>

class QScreen;

// The space the desktop offers a new window on a screen where the screen's work area does not
// tell it: on Wayland the compositor's bounds for a toplevel, the output less its panels (and
// less the title bar it draws), with no place, in the window's pixels. Asked without waiting:
// an answer comes later, by respondeu. This one is a desktop that offers nothing (X11, Windows:
// the work area is the answer).
class EspacoOferecido : public QObject {
    Q_OBJECT
public:
    // Whether this desktop offers space at all; where not, asking is useless.
    virtual bool oferece() const { return false; }
    // The space known now for a window on this screen: the last answer's, or what this screen
    // took before; empty where the desktop offers nothing, or where the work area is the answer.
    virtual std::optional<Retangulo> conhecido(const QScreen*) { return std::nullopt; }
    // Asks the desktop again; respondeu follows with the answer.
    virtual void perguntar() {}
    // A question is out and unanswered.
    virtual bool esperando() const { return false; }
    // How long a window that is to fit waits for an answer before it fits without one: a
    // compositor configures a new window at once, and one that takes longer has offered nothing.
    virtual std::chrono::milliseconds espera_maxima() const {
        return std::chrono::milliseconds(500);
    }
    // Takes an answer that has come but not yet been handed on, as if it were now: respondeu
    // comes at once.
    virtual void colher() {}

signals:
    // An answer came: what conhecido gives may have changed.
    void respondeu();
};

// What this platform's desktop offers: on Wayland a first question is asked at once. Called
// before the application object exists, where the program is about to open a display, so that
// the first answer comes while the toolkit starts; empty where the desktop offers nothing.
std::unique_ptr<EspacoOferecido> perguntar_espaco_cedo();

// The same, once the toolkit has opened its display.
std::unique_ptr<EspacoOferecido> espaco_da_plataforma();
