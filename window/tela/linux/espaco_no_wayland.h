#pragma once

#include "encaixe_na_tela.h"
#include "limites_do_wayland.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// What the compositor answers a new window: the bounds it offers, if any, and its outputs.
struct RespostaDoCompositor {
    std::optional<Retangulo> limites;
    std::vector<Saida> saidas;
};

// The compositor's answer to the game: the one asked at start-up while it lasts, else a new
// question on a connection of its own; no bounds where there is no compositor.
RespostaDoCompositor perguntar_ao_compositor();

// A screen as the toolkit has it: its name (empty where the compositor gives none), its place
// and size in logical pixels, and its device pixel ratio.
struct TelaNoWayland {
    std::string nome;
    Retangulo geometria;
    double escala = 1;
};

// The space offered to the window on its screen, from one question to the compositor each time,
// with the memory of what each screen took before: an offer made for another screen gives way
// to it. No toolkit types, so its rules are checked without a compositor.
class EspacoNoWayland {
public:
    using Pergunta = std::function<RespostaDoCompositor()>;

    explicit EspacoNoWayland(Pergunta perguntar = perguntar_ao_compositor);

    // As espaco_oferecido says.
    std::optional<Retangulo> oferecido(const TelaNoWayland& tela);

private:
    // A named screen by its name, so that it is known again when it comes back; one without a
    // name by its place and size, so that two such screens never share what they took.
    using Chave = std::tuple<std::string, int, int, int, int>;
    static Chave chave(const TelaNoWayland& tela);

    Pergunta perguntar_;
    std::map<Chave, Retangulo> tomados_;
};
