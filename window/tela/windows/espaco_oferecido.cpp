#include "espaco_oferecido.h"

// Windows reports its work area, taskbar excluded, like X11.
std::unique_ptr<EspacoOferecido> perguntar_espaco_cedo() {
    return nullptr;
}

std::unique_ptr<EspacoOferecido> espaco_da_plataforma() {
    return std::make_unique<EspacoOferecido>();
}
