#pragma once

#include "encaixe_na_tela.h"
#include "resposta_do_compositor.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

// A screen as the toolkit has it: its name (empty where the compositor gives none), its place
// and size in logical pixels, its device pixel ratio, and whether another of the toolkit's
// screens has the same size.
struct TelaNoWayland {
    std::string nome;
    Retangulo geometria;
    double escala = 1;
    bool gemea = false;
};

// What the compositor's answers offer a window on its screen, with the memory of what each
// screen took before: an offer made for another screen gives way to it. No toolkit types, so
// its rules are checked without a compositor.
class EspacoNoWayland {
public:
    // What this answer offers a window on this screen, as espaco_oferecido.h says; remembered
    // as what the screen took. The offer is made for the screen under the pointer: where
    // another screen has this one's size it may be that one's, so a screen that took less
    // before keeps the less: a window a little small beats one under a panel.
    std::optional<Retangulo> oferecido(const TelaNoWayland& tela,
                                       const RespostaDoCompositor& resposta);
    // Before an answer: what this screen took last, if anything.
    std::optional<Retangulo> tomado(const TelaNoWayland& tela) const;

private:
    // A named screen by its name and size, so that it is known again when it comes back, and
    // not taken for what it was before its size or scale changed; one without a name by its
    // place and size, so that two such screens never share what they took.
    using Chave = std::tuple<std::string, int, int, int, int>;
    static Chave chave(const TelaNoWayland& tela);

    std::map<Chave, Retangulo> tomados_;
};
