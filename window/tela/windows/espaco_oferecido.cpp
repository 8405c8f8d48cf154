#include "espaco_oferecido.h"

// Windows reports its work area, taskbar excluded, like X11.
std::optional<Retangulo> espaco_oferecido(const QScreen*) {
    return std::nullopt;
}

void perguntar_espaco_cedo() {}
