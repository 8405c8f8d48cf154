#pragma once

#include "encaixe_na_tela.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The room a Wayland compositor offers a new window: the bounds (xdg_toplevel.configure_bounds,
// xdg-shell 4) it sends a toplevel that it configures but never shows, since no buffer is ever
// attached. Where the compositor draws title bars, the toplevel asks for one, as Qt does for the
// game's window, so the bounds come less the title bar, as the game's window gets them. The
// protocol is spoken on the socket itself, so that the game loads no Wayland library where it
// does not run on Wayland. No toolkit code, so it is checked against a scripted compositor.

// The compositor named by WAYLAND_DISPLAY (in XDG_RUNTIME_DIR unless a path), connected; -1 if
// there is none.
int conectar_ao_compositor();

// An output as the compositor describes it (wl_output): its name where it gives one (version 4),
// its current mode in device pixels and its scale.
struct Saida {
    std::string nome;
    int largura = 0;
    int altura = 0;
    int escala = 1;
    bool operator==(const Saida&) const = default;
};

// Over a connected socket: the bounds, as a size at (0, 0), or nothing where the compositor
// sends none (no xdg-shell 4, or bounds of 0), errs, or has not configured the toplevel within
// the time given. Where saidas is given, it gets the outputs described by then.
std::optional<Retangulo> perguntar_limites(int socket, std::chrono::milliseconds prazo,
                                           std::vector<Saida>* saidas = nullptr);
