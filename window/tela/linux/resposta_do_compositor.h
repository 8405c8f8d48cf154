#pragma once

#include "encaixe_na_tela.h"

#include <optional>
#include <string>
#include <vector>

// What a Wayland compositor answers the game's question, shared by the game and the module that
// speaks Wayland (libvelarim-wayland.so, loaded only where the game runs on Wayland). Both are
// built together, so the module's entry point takes these types as they are.

// An output as the compositor describes it (wl_output): its name where it gives one (version 4),
// its current mode in device pixels and its scale.
struct Saida {
    std::string nome;
    int largura = 0;
    int altura = 0;
    int escala = 1;
    bool operator==(const Saida&) const = default;
};

// The bounds offered a new toplevel (xdg_toplevel.configure_bounds), as a size at (0, 0), with
// the outputs described by then. No bounds where the compositor sends none (no xdg-shell 4, or
// bounds of 0); falha says why there is no answer at all (a protocol error, a message
// libwayland refused, a closed socket, no answer in time), empty where there is one.
struct RespostaDoCompositor {
    std::optional<Retangulo> limites;
    std::vector<Saida> saidas;
    std::string falha;
};

// The module's entry point, named velarim_perguntar_ao_compositor: over a connected socket,
// which it takes and closes, asks for the bounds of a toplevel it never shows, for at most
// prazo_ms, and stops at once when the descriptor cancelar becomes readable (-1: never).
using PerguntarAoCompositor = RespostaDoCompositor(int socket, int prazo_ms, int cancelar);
inline constexpr char nome_da_pergunta[] = "velarim_perguntar_ao_compositor";
