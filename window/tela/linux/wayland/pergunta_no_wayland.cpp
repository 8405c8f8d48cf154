// The module that asks a Wayland compositor, through libwayland-client, what room it offers a
// new window: a toplevel is made and committed but never shown (no buffer is ever attached),
// and the compositor's first configure brings its bounds (xdg_toplevel.configure_bounds,
// xdg-shell 4). Where the compositor draws title bars the toplevel asks for one, as Qt does for
// the game's window, so the bounds come less the title bar, as the game's window gets them.
//
// It runs on a connection of its own, away from the toolkit's: whatever the compositor sends
// this connection, libwayland checks it, and a fault ends this question alone.

#include "resposta_do_compositor.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <wayland-client.h>

namespace {

using Relogio = std::chrono::steady_clock;

// configure_bounds came with version 4 of xdg_wm_base; a later version is not asked for, so
// that no event the game does not know may come.
constexpr uint32_t versao_com_limites = 4;
// An output's name came with version 4 of wl_output.
constexpr uint32_t versao_da_saida = 4;

// What libwayland says of this question's connection (a message it refused, a protocol
// error) goes into the question's answer, said once by the game, not onto stderr; what it says
// on any other thread, the toolkit's, goes to stderr as libwayland's own handler has it.
thread_local std::string* dito_nesta_linha = nullptr;

void registrar(const char* formato, va_list argumentos) {
    if (!dito_nesta_linha) {
        std::vfprintf(stderr, formato, argumentos);
        return;
    }
    char linha[512];
    std::vsnprintf(linha, sizeof linha, formato, argumentos);
    std::string texto(linha);
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == ' '))
        texto.pop_back();
    if (!texto.empty())
        *dito_nesta_linha += (dito_nesta_linha->empty() ? "" : "; ") + texto;
}

class OuvirLibwayland {
public:
    explicit OuvirLibwayland(std::string& dito) {
        wl_log_set_handler_client(registrar);
        dito_nesta_linha = &dito;
    }
    ~OuvirLibwayland() { dito_nesta_linha = nullptr; }
    OuvirLibwayland(const OuvirLibwayland&) = delete;
    OuvirLibwayland& operator=(const OuvirLibwayland&) = delete;
};

struct Global {
    uint32_t nome = 0;
    uint32_t versao = 0;
};

struct SaidaLigada {
    wl_output* saida = nullptr;
    Saida descrita;
};

struct Conversa {
    wl_display* display = nullptr;
    wl_registry* registro = nullptr;
    Global compositor_anunciado, base_anunciada, decoracoes_anunciadas;
    std::vector<Global> saidas_anunciadas;
    wl_callback* anuncio = nullptr; // until it is done
    bool anunciado = false;

    wl_compositor* compositor = nullptr;
    xdg_wm_base* base = nullptr;
    zxdg_decoration_manager_v1* decoracoes = nullptr;
    wl_surface* superficie = nullptr;
    xdg_surface* papel = nullptr;
    xdg_toplevel* janela = nullptr;
    zxdg_toplevel_decoration_v1* decoracao = nullptr;
    std::vector<std::unique_ptr<SaidaLigada>> saidas;
    std::optional<Retangulo> limites;
    bool configurado = false;

    ~Conversa() {
        if (decoracao)
            zxdg_toplevel_decoration_v1_destroy(decoracao);
        if (janela)
            xdg_toplevel_destroy(janela);
        if (papel)
            xdg_surface_destroy(papel);
        if (superficie)
            wl_surface_destroy(superficie);
        if (decoracoes)
            zxdg_decoration_manager_v1_destroy(decoracoes);
        if (base)
            xdg_wm_base_destroy(base);
        if (compositor)
            wl_compositor_destroy(compositor);
        for (const auto& s : saidas)
            wl_output_destroy(s->saida);
        if (anuncio)
            wl_callback_destroy(anuncio);
        if (registro)
            wl_registry_destroy(registro);
        if (display) {
            // The pong to a last ping, and the destruction of what was made.
            wl_display_flush(display);
            wl_display_disconnect(display);
        }
    }
};

// Every event the bound versions can bring has a handler: libwayland calls whatever the
// listener holds.
template <typename... A> void nada(A...) {}

void global(void* dados, wl_registry*, uint32_t nome, const char* interface, uint32_t versao) {
    auto& c = *static_cast<Conversa*>(dados);
    const Global g{nome, versao};
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        c.compositor_anunciado = g;
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        c.base_anunciada = g;
    else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0)
        c.decoracoes_anunciadas = g;
    else if (std::strcmp(interface, wl_output_interface.name) == 0)
        c.saidas_anunciadas.push_back(g);
}
const wl_registry_listener ouvinte_do_registro{global, nada};

void anunciado(void* dados, wl_callback* chamada, uint32_t) {
    auto& c = *static_cast<Conversa*>(dados);
    c.anunciado = true;
    c.anuncio = nullptr;
    wl_callback_destroy(chamada);
}
const wl_callback_listener ouvinte_do_anuncio{anunciado};

void ping(void*, xdg_wm_base* base, uint32_t serie) {
    xdg_wm_base_pong(base, serie);
}
const xdg_wm_base_listener ouvinte_da_base{ping};

void configurado(void* dados, xdg_surface*, uint32_t) {
    static_cast<Conversa*>(dados)->configurado = true;
}
const xdg_surface_listener ouvinte_do_papel{configurado};

void limites(void* dados, xdg_toplevel*, int32_t largura, int32_t altura) {
    static_cast<Conversa*>(dados)->limites =
        largura > 0 && altura > 0 ? std::optional<Retangulo>(Retangulo{0, 0, largura, altura})
                                  : std::nullopt;
}
const xdg_toplevel_listener ouvinte_da_janela{nada, nada, limites, nada};

const zxdg_toplevel_decoration_v1_listener ouvinte_da_decoracao{nada};

void modo(void* dados, wl_output*, uint32_t bandeiras, int32_t largura, int32_t altura, int32_t) {
    if (bandeiras & WL_OUTPUT_MODE_CURRENT) {
        auto& s = *static_cast<SaidaLigada*>(dados);
        s.descrita.largura = largura;
        s.descrita.altura = altura;
    }
}
void escala(void* dados, wl_output*, int32_t fator) {
    static_cast<SaidaLigada*>(dados)->descrita.escala = fator;
}
void nome_da_saida(void* dados, wl_output*, const char* nome) {
    static_cast<SaidaLigada*>(dados)->descrita.nome = nome;
}
const wl_output_listener ouvinte_da_saida{nada, modo, nada, escala, nome_da_saida, nada};

// Why the connection failed: the display's own error, else the one a call just gave.
std::string erro_do_display(wl_display* display, int erro_da_chamada = 0) {
    const int erro =
        wl_display_get_error(display) ? wl_display_get_error(display) : erro_da_chamada;
    if (erro == EPROTO) {
        const wl_interface* interface = nullptr;
        uint32_t id = 0;
        const uint32_t codigo = wl_display_get_protocol_error(display, &interface, &id);
        return "o compositor acusou o erro de protocolo " + std::to_string(codigo) + " em " +
               (interface ? interface->name : "um objeto desconhecido");
    }
    if (erro == EPIPE || erro == ECONNRESET)
        return "o compositor fechou a conexão";
    std::string porque = std::string("a conversa com o compositor falhou: ") + std::strerror(erro);
    if (dito_nesta_linha && !dito_nesta_linha->empty())
        porque += " (" + *dito_nesta_linha + ")";
    return porque;
}

// Sends what is pending and dispatches what comes until pronto() holds. Empty where it did,
// else why not: the time ran out, the question was cancelled, or the connection failed.
std::string esperar(Conversa& c, Relogio::time_point prazo, int cancelar,
                    const std::function<bool()>& pronto) {
    wl_display* d = c.display;
    const int socket = wl_display_get_fd(d);
    while (!pronto()) {
        while (wl_display_prepare_read(d) != 0)
            if (wl_display_dispatch_pending(d) < 0)
                return erro_do_display(d);
        if (pronto()) {
            wl_display_cancel_read(d);
            break;
        }
        short pedidos = POLLIN;
        // A compositor that has closed the connection may have said why: what it sent is read
        // before the closing is.
        if (wl_display_flush(d) < 0 && errno != EPIPE) {
            if (errno != EAGAIN) {
                const int erro = errno;
                wl_display_cancel_read(d);
                return erro_do_display(d, erro);
            }
            pedidos |= POLLOUT;
        }
        const auto resta =
            std::chrono::duration_cast<std::chrono::milliseconds>(prazo - Relogio::now()).count();
        pollfd fds[2] = {{socket, pedidos, 0}, {cancelar, POLLIN, 0}};
        const int prontos =
            resta > 0 ? poll(fds, cancelar >= 0 ? 2 : 1, static_cast<int>(resta)) : 0;
        if (prontos < 0 && errno == EINTR) {
            wl_display_cancel_read(d);
            continue;
        }
        if (prontos <= 0) {
            wl_display_cancel_read(d);
            return prontos == 0 ? "o compositor não respondeu a tempo"
                                : std::string("poll: ") + std::strerror(errno);
        }
        if (cancelar >= 0 && fds[1].revents) {
            wl_display_cancel_read(d);
            return "cancelada";
        }
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            if (wl_display_read_events(d) < 0)
                return erro_do_display(d);
        } else {
            wl_display_cancel_read(d);
        }
        if (wl_display_dispatch_pending(d) < 0)
            return erro_do_display(d);
        // Both ends shut: what came before the closing has been read, and no more can come.
        // libwayland 1.23 was seen to take such an end for nothing to read yet, and to wait.
        if ((fds[0].revents & POLLHUP) && !pronto())
            return "o compositor fechou a conexão";
    }
    return {};
}

} // namespace

extern "C" __attribute__((visibility("default"))) RespostaDoCompositor
velarim_perguntar_ao_compositor(int socket, int prazo_ms, int cancelar) {
    RespostaDoCompositor resposta;
    const Relogio::time_point prazo = Relogio::now() + std::chrono::milliseconds(prazo_ms);
    std::string dito;
    const OuvirLibwayland ouvir(dito);
    Conversa c;
    c.display = wl_display_connect_to_fd(socket);
    if (!c.display) {
        close(socket);
        resposta.falha = "não foi possível falar Wayland com o compositor";
        return resposta;
    }
    c.registro = wl_display_get_registry(c.display);
    wl_registry_add_listener(c.registro, &ouvinte_do_registro, &c);
    c.anuncio = wl_display_sync(c.display);
    wl_callback_add_listener(c.anuncio, &ouvinte_do_anuncio, &c);
    if (std::string falha = esperar(c, prazo, cancelar, [&] { return c.anunciado; });
        !falha.empty()) {
        resposta.falha = std::move(falha);
        return resposta;
    }
    if (c.compositor_anunciado.versao == 0 || c.base_anunciada.versao < versao_com_limites)
        return resposta;

    c.compositor = static_cast<wl_compositor*>(
        wl_registry_bind(c.registro, c.compositor_anunciado.nome, &wl_compositor_interface, 1));
    c.base = static_cast<xdg_wm_base*>(wl_registry_bind(
        c.registro, c.base_anunciada.nome, &xdg_wm_base_interface, versao_com_limites));
    xdg_wm_base_add_listener(c.base, &ouvinte_da_base, &c);
    if (c.decoracoes_anunciadas.versao > 0)
        c.decoracoes = static_cast<zxdg_decoration_manager_v1*>(wl_registry_bind(
            c.registro, c.decoracoes_anunciadas.nome, &zxdg_decoration_manager_v1_interface, 1));
    c.superficie = wl_compositor_create_surface(c.compositor);
    c.papel = xdg_wm_base_get_xdg_surface(c.base, c.superficie);
    xdg_surface_add_listener(c.papel, &ouvinte_do_papel, &c);
    c.janela = xdg_surface_get_toplevel(c.papel);
    xdg_toplevel_add_listener(c.janela, &ouvinte_da_janela, &c);
    if (c.decoracoes) {
        c.decoracao = zxdg_decoration_manager_v1_get_toplevel_decoration(c.decoracoes, c.janela);
        zxdg_toplevel_decoration_v1_add_listener(c.decoracao, &ouvinte_da_decoracao, &c);
    }
    // The outputs, bound before the commit: they describe themselves at once, before the
    // configure that answers it.
    for (const Global& anunciada : c.saidas_anunciadas) {
        auto ligada = std::make_unique<SaidaLigada>();
        ligada->saida = static_cast<wl_output*>(
            wl_registry_bind(c.registro, anunciada.nome, &wl_output_interface,
                             std::min(anunciada.versao, versao_da_saida)));
        wl_output_add_listener(ligada->saida, &ouvinte_da_saida, ligada.get());
        c.saidas.push_back(std::move(ligada));
    }
    wl_surface_commit(c.superficie);
    if (std::string falha = esperar(c, prazo, cancelar, [&] { return c.configurado; });
        !falha.empty()) {
        resposta.falha = std::move(falha);
        return resposta;
    }
    resposta.limites = c.limites;
    for (const auto& s : c.saidas)
        resposta.saidas.push_back(s->descrita);
    return resposta;
}
