#include "plataforma.h"

#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <QGuiApplication>
#include <QScreen>
#include <wayland-client.h>

// Qt keeps the bounds the compositor sends its own toplevel to itself (and 6.4 never asks for
// them), so they are asked on a connection of the game's own: a toplevel is made and committed
// with no buffer, which the compositor configures like any new window but never shows, and is
// then dropped. Where the compositor draws title bars, the probe asks for one as Qt does for the
// game's window, so that the bounds come less the title bar, as the game's window gets them.

namespace {

// xdg_toplevel.configure_bounds came with version 4 of the shell.
constexpr uint32_t versao_com_limites = 4;
// A compositor configures a new window at once; one that takes longer has offered nothing.
constexpr auto espera_maxima = std::chrono::milliseconds(500);

struct Sonda {
    wl_compositor* compositor = nullptr;
    xdg_wm_base* base = nullptr;
    zxdg_decoration_manager_v1* decoracoes = nullptr;
    int largura = 0;
    int altura = 0;
    bool configurada = false;
};

void global(void* dados, wl_registry* registro, uint32_t nome, const char* interface,
            uint32_t versao) {
    auto* sonda = static_cast<Sonda*>(dados);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        sonda->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registro, nome, &wl_compositor_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 &&
             versao >= versao_com_limites)
        sonda->base = static_cast<xdg_wm_base*>(
            wl_registry_bind(registro, nome, &xdg_wm_base_interface, versao_com_limites));
    else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0)
        sonda->decoracoes = static_cast<zxdg_decoration_manager_v1*>(
            wl_registry_bind(registro, nome, &zxdg_decoration_manager_v1_interface, 1));
}
void global_removido(void*, wl_registry*, uint32_t) {}
const wl_registry_listener ouvinte_registro{global, global_removido};

void ping(void*, xdg_wm_base* base, uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}
const xdg_wm_base_listener ouvinte_base{ping};

void configurar_superficie(void* dados, xdg_surface*, uint32_t) {
    static_cast<Sonda*>(dados)->configurada = true;
}
const xdg_surface_listener ouvinte_superficie{configurar_superficie};

void configurar(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void fechar(void*, xdg_toplevel*) {}
void limites(void* dados, xdg_toplevel*, int32_t largura, int32_t altura) {
    auto* sonda = static_cast<Sonda*>(dados);
    sonda->largura = largura;
    sonda->altura = altura;
}
void capacidades(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener ouvinte_janela{configurar, fechar, limites, capacidades};

// Reads and handles events until the probe is configured or the time is up.
void esperar_configuracao(wl_display* tela, Sonda& sonda) {
    const auto prazo = std::chrono::steady_clock::now() + espera_maxima;
    while (!sonda.configurada) {
        while (wl_display_prepare_read(tela) != 0)
            wl_display_dispatch_pending(tela);
        wl_display_flush(tela);
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                               prazo - std::chrono::steady_clock::now())
                               .count();
        pollfd fd{wl_display_get_fd(tela), POLLIN, 0};
        if (resta <= 0 || poll(&fd, 1, static_cast<int>(resta)) <= 0) {
            wl_display_cancel_read(tela);
            return;
        }
        if (wl_display_read_events(tela) != 0 || wl_display_dispatch_pending(tela) < 0)
            return;
    }
}

std::optional<Retangulo> limites_do_compositor() {
    wl_display* tela = wl_display_connect(nullptr);
    if (!tela)
        return std::nullopt;
    Sonda sonda;
    wl_registry* registro = wl_display_get_registry(tela);
    wl_registry_add_listener(registro, &ouvinte_registro, &sonda);
    wl_display_roundtrip(tela);
    if (sonda.compositor && sonda.base) {
        xdg_wm_base_add_listener(sonda.base, &ouvinte_base, &sonda);
        wl_surface* superficie = wl_compositor_create_surface(sonda.compositor);
        xdg_surface* papel = xdg_wm_base_get_xdg_surface(sonda.base, superficie);
        xdg_surface_add_listener(papel, &ouvinte_superficie, &sonda);
        xdg_toplevel* janela = xdg_surface_get_toplevel(papel);
        xdg_toplevel_add_listener(janela, &ouvinte_janela, &sonda);
        zxdg_toplevel_decoration_v1* decoracao =
            sonda.decoracoes
                ? zxdg_decoration_manager_v1_get_toplevel_decoration(sonda.decoracoes, janela)
                : nullptr;
        wl_surface_commit(superficie);
        esperar_configuracao(tela, sonda);
        if (decoracao)
            zxdg_toplevel_decoration_v1_destroy(decoracao);
        xdg_toplevel_destroy(janela);
        xdg_surface_destroy(papel);
        wl_surface_destroy(superficie);
    }
    if (sonda.decoracoes)
        zxdg_decoration_manager_v1_destroy(sonda.decoracoes);
    if (sonda.base)
        xdg_wm_base_destroy(sonda.base);
    if (sonda.compositor)
        wl_compositor_destroy(sonda.compositor);
    wl_registry_destroy(registro);
    wl_display_roundtrip(tela);
    wl_display_disconnect(tela);
    if (sonda.largura <= 0 || sonda.altura <= 0)
        return std::nullopt;
    return Retangulo{0, 0, sonda.largura, sonda.altura};
}

} // namespace

std::optional<Retangulo> espaco_oferecido(const QScreen* tela) {
    if (!tela || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::nullopt;
    std::optional<Retangulo> limites = limites_do_compositor();
    // GNOME 43 sends its first bounds in device pixels on a screen scaled by a whole factor;
    // the output, in logical pixels, is the most a window can be offered.
    if (limites) {
        limites->largura = std::min(limites->largura, tela->geometry().width());
        limites->altura = std::min(limites->altura, tela->geometry().height());
    }
    return limites;
}
