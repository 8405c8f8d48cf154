/*
 * Speaks the Wayland wire protocol directly over a socket to learn the bounds the compositor
 * suggests for a toplevel window. One function opens the connection; the other lists the
 * compositor's globals, builds a window that never gets a buffer, commits it and reads events
 * until the configure that answers. Requests are assembled as 32-bit words, and a small
 * conversation object sends them and cuts the incoming bytes back into events under one deadline.
 * Object ids must be used in the order they are counted out, and the caller keeps ownership of the
 * socket.
 */
#include "limites_do_wayland.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

// The ids of the objects made before the globals are known (1 is the display), and the opcodes
// used, from wayland.xml, xdg-shell.xml and xdg-decoration-unstable-v1.xml. A compositor takes
// only new ids that follow on from the last one, so the later ones are counted out as made.
constexpr uint32_t display = 1, registro = 2, sincronia = 3;
// Opcodes count from zero within each interface, separately for requests and events, so equal
// numbers below do not clash.
constexpr uint16_t display_sync = 0, display_get_registry = 1;
constexpr uint16_t registro_bind = 0;
constexpr uint16_t compositor_create_surface = 0;
constexpr uint16_t surface_commit = 6;
constexpr uint16_t base_get_xdg_surface = 2, base_pong = 3;
constexpr uint16_t papel_get_toplevel = 1;
constexpr uint16_t decoracoes_get_toplevel_decoration = 1;
constexpr uint16_t evento_display_error = 0, evento_registro_global = 0, evento_callback_done = 0;
constexpr uint16_t evento_base_ping = 0, evento_papel_configure = 0;
constexpr uint16_t evento_janela_configure_bounds = 2;
constexpr uint16_t evento_saida_mode = 1, evento_saida_scale = 3, evento_saida_name = 4;
// The flag bit in an output's mode event that marks the mode in use.
constexpr uint32_t modo_atual = 0x1;

// configure_bounds came with version 4 of xdg_wm_base.
constexpr uint32_t versao_com_limites = 4;

// One request: words in the wire's order, the header's size filled in when it is sent.
class Pedido {
public:
    // The second word holds the opcode in its low half; the high half stays zero until pronto()
    // puts the size there.
    Pedido(uint32_t objeto, uint16_t codigo) : palavras_{objeto, codigo} {}
    Pedido& u(uint32_t valor) {
        palavras_.push_back(valor);
        return *this;
    }
    // A string: its length with the closing NUL, then its bytes, padded to a word.
    Pedido& texto(std::string_view s) {
        u(static_cast<uint32_t>(s.size() + 1));
        std::string bytes(s);
        // Rounds up to whole words with room for the NUL: "wl_compositor" has 13 characters, so
        // the length word says 14 and 16 bytes follow. The filler zeros also serve as the NUL.
        bytes.resize((s.size() + 4) / 4 * 4, '\0');
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            uint32_t palavra;
            // Copying the bytes unchanged keeps the text in order on the wire whatever the
            // machine's byte order.
            std::memcpy(&palavra, bytes.data() + i, 4);
            u(palavra);
        }
        return *this;
    }
    std::vector<uint32_t> pronto() const {
        std::vector<uint32_t> p = palavras_;
        // The size is in bytes and includes the two header words. A get_registry request has three
        // words, so its second word becomes 12 << 16 | 1.
        p[1] |= static_cast<uint32_t>(p.size() * 4) << 16;
        return p;
    }

private:
    std::vector<uint32_t> palavras_;
};

// One event as it came: its object, opcode and argument words.
struct Evento {
    uint32_t objeto;
    uint16_t codigo;
    std::vector<uint32_t> args;
};

// What the registry announced: the number to bind by, and the highest version on offer. A version
// of 0 means the global was not announced.
struct Global {
    uint32_t nome = 0;
    uint32_t versao = 0;
};

// Holds one exchange over a socket it does not close. The deadline is a fixed moment, so the waits
// for events share one time budget instead of each starting afresh.
class Conversa {
public:
    Conversa(int socket, Relogio::time_point prazo) : socket_(socket), prazo_(prazo) {}

    bool enviar(const Pedido& pedido) {
        const std::vector<uint32_t> p = pedido.pronto();
        const auto* dados = reinterpret_cast<const char*>(p.data());
        std::size_t resta = p.size() * 4;
        while (resta > 0) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // connection into an error return, where SIGPIPE would by default end the process.
            const ssize_t n = send(socket_, dados, resta, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            dados += n;
            resta -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // The next event, or nothing once the socket closes, errs or the time is up.
    std::optional<Evento> proximo() {
        while (true) {
            // Buffered events are handed out before more is read, because one read can bring
            // several and waiting on the socket would then stall on data already here.
            if (auto evento = tirar_evento())
                return evento;
            if (!ler())
                return std::nullopt;
        }
    }

private:
    // Cuts one whole event off the front of the buffer. An incomplete one stays there until ler()
    // has added the rest. A size of 16 means the 8-byte header and two argument words.
    std::optional<Evento> tirar_evento() {
        if (recebido_.size() < 8)
            return std::nullopt;
        uint32_t cabecalho[2];
        std::memcpy(cabecalho, recebido_.data(), 8);
        const std::size_t tamanho = cabecalho[1] >> 16;
        if (tamanho < 8 || tamanho % 4 != 0 || recebido_.size() < tamanho)
            return std::nullopt;
        Evento evento{cabecalho[0], static_cast<uint16_t>(cabecalho[1] & 0xffff),
                      std::vector<uint32_t>((tamanho - 8) / 4)};
        // An event without arguments (an output's done) has no buffer to copy into.
        if (tamanho > 8)
            std::memcpy(evento.args.data(), recebido_.data() + 8, tamanho - 8);
        recebido_.erase(recebido_.begin(), recebido_.begin() + static_cast<long>(tamanho));
        return evento;
    }

    bool ler() {
        // A header that gives a size below its own is not Wayland: nothing more is read.
        if (recebido_.size() >= 8) {
            uint32_t tamanho;
            std::memcpy(&tamanho, recebido_.data() + 4, 4);
            if ((tamanho >> 16) < 8 || (tamanho >> 16) % 4 != 0)
                return false;
        }
        // The time left is worked out again for each read. Less than a millisecond rounds down to
        // 0 and counts as time up.
        const auto resta =
            std::chrono::duration_cast<std::chrono::milliseconds>(prazo_ - Relogio::now()).count();
        pollfd fd{socket_, POLLIN, 0};
        if (resta <= 0 || poll(&fd, 1, static_cast<int>(resta)) <= 0)
            return false;
        char bloco[4096];
        const ssize_t n = recv(socket_, bloco, sizeof bloco, 0);
        if (n <= 0)
            return false;
        // Bytes are appended, since an event may be split between reads or be longer than one
        // block.
        recebido_.insert(recebido_.end(), bloco, bloco + n);
        return true;
    }

    int socket_;
    Relogio::time_point prazo_;
    std::vector<char> recebido_;
};

// A string argument starting at word i: its length with the NUL, then its padded bytes.
std::string_view texto_em(const Evento& evento, std::size_t i) {
    if (evento.args.size() < i + 2)
        return {};
    const uint32_t comprimento = evento.args[i];
    if (comprimento == 0 || (comprimento + 3) / 4 > evento.args.size() - i - 1)
        return {};
    // The closing NUL is left out: a length of 6 gives five characters. The view points into the
    // event's own words, so it must not outlive the event.
    return {reinterpret_cast<const char*>(&evento.args[i + 1]), comprimento - 1};
}

// The interface a registry.global names: the string after the name word.
std::string_view interface_de(const Evento& evento) {
    // A global event carries its number, the interface string and then the version, so fewer than
    // three words cannot hold one.
    return evento.args.size() < 3 ? std::string_view() : texto_em(evento, 1);
}

} // namespace

// Returns a connected socket that the caller must close, or -1 when there is no runtime folder,
// the path is too long or the connection fails.
int conectar_ao_compositor() {
    const char* nome = std::getenv("WAYLAND_DISPLAY");
    if (!nome || !*nome)
        nome = "wayland-0";
    std::string caminho = nome;
    // An absolute WAYLAND_DISPLAY is the socket's path itself; a plain name is looked up in the
    // runtime folder.
    if (caminho.front() != '/') {
        const char* pasta = std::getenv("XDG_RUNTIME_DIR");
        if (!pasta || !*pasta)
            return -1;
        caminho = std::string(pasta) + "/" + caminho;
    }
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    // A path exactly as long as the field is refused too, because its NUL would not fit.
    if (caminho.size() >= sizeof endereco.sun_path)
        return -1;
    std::memcpy(endereco.sun_path, caminho.c_str(), caminho.size() + 1);
    // Close-on-exec keeps programs started later from inheriting the connection.
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    if (connect(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) != 0) {
        close(s);
        return -1;
    }
    return s;
}

// Gives the suggested bounds, or nothing on an error, a timeout, a missing global or bounds that
// are not positive. saidas may be null, and then no output is bound. Otherwise it is refilled once
// the needed globals are found, and an early return can leave its entries partly filled.
std::optional<Retangulo> perguntar_limites(int socket, std::chrono::milliseconds prazo,
                                           std::vector<Saida>* saidas) {
    Conversa conversa(socket, Relogio::now() + prazo);
    // The compositor handles requests in order, so the callback of this sync arrives after the
    // globals announced for the registry and marks the end of the list.
    if (!conversa.enviar(Pedido(display, display_get_registry).u(registro)) ||
        !conversa.enviar(Pedido(display, display_sync).u(sincronia)))
        return std::nullopt;

    Global global_compositor, global_base, global_decoracoes;
    std::vector<Global> globais_de_saida;
    for (bool anunciado = false; !anunciado;) {
        const std::optional<Evento> evento = conversa.proximo();
        if (!evento || (evento->objeto == display && evento->codigo == evento_display_error))
            return std::nullopt;
        if (evento->objeto == sincronia && evento->codigo == evento_callback_done)
            anunciado = true;
        // The sync's done event also leaves through here, and the loop condition then ends the
        // loop.
        if (evento->objeto != registro || evento->codigo != evento_registro_global)
            continue;
        const std::string_view interface = interface_de(*evento);
        if (interface.empty())
            return std::nullopt;
        // A nonempty interface proves there are at least three words, so the first and last can be
        // read.
        const Global global{evento->args[0], evento->args.back()};
        if (interface == "wl_compositor")
            global_compositor = global;
        else if (interface == "xdg_wm_base")
            global_base = global;
        else if (interface == "zxdg_decoration_manager_v1")
            global_decoracoes = global;
        else if (interface == "wl_output" && saidas)
            globais_de_saida.push_back(global);
    }
    // An absent global still has version 0, so this also covers a compositor without xdg_wm_base.
    if (global_compositor.versao == 0 || global_base.versao < versao_com_limites)
        return std::nullopt;

    const bool com_decoracao = global_decoracoes.versao > 0;
    // Ids are counted in the order the requests below create their objects. With decorations they
    // run from 4 for the compositor to 10 for the decoration; without, the window is 8 and no
    // number is skipped. Reordering either side alone would break the match.
    uint32_t proximo_id = sincronia;
    const uint32_t compositor = ++proximo_id;
    const uint32_t base = ++proximo_id;
    const uint32_t decoracoes = com_decoracao ? ++proximo_id : 0;
    const uint32_t superficie = ++proximo_id;
    const uint32_t papel = ++proximo_id;
    const uint32_t janela = ++proximo_id;
    const uint32_t decoracao = com_decoracao ? ++proximo_id : 0;
    // A registry bind does not fix the type of its new object, so it spells out the interface and
    // version before the id. The chain stops at the first failed send.
    bool enviado =
        conversa.enviar(Pedido(registro, registro_bind)
                            .u(global_compositor.nome)
                            .texto("wl_compositor")
                            .u(1)
                            .u(compositor)) &&
        conversa.enviar(Pedido(registro, registro_bind)
                            .u(global_base.nome)
                            .texto("xdg_wm_base")
                            .u(versao_com_limites)
                            .u(base)) &&
        (!com_decoracao || conversa.enviar(Pedido(registro, registro_bind)
                                               .u(global_decoracoes.nome)
                                               .texto("zxdg_decoration_manager_v1")
                                               .u(1)
                                               .u(decoracoes))) &&
        conversa.enviar(Pedido(compositor, compositor_create_surface).u(superficie)) &&
        conversa.enviar(Pedido(base, base_get_xdg_surface).u(papel).u(superficie)) &&
        conversa.enviar(Pedido(papel, papel_get_toplevel).u(janela)) &&
        (!com_decoracao ||
         conversa.enviar(
             Pedido(decoracoes, decoracoes_get_toplevel_decoration).u(decoracao).u(janela)));
    // The outputs, bound before the commit: they describe themselves at once, before the
    // configure that answers it.
    std::vector<uint32_t> ids_de_saida;
    // Sized to the announced outputs, so an output's place here matches its place in ids_de_saida.
    if (saidas)
        saidas->assign(globais_de_saida.size(), Saida{});
    for (const Global& saida : globais_de_saida) {
        ids_de_saida.push_back(++proximo_id);
        // A bind may not ask for more than was announced, and version 4 is the one that added
        // names. An output announced at 3 is bound at 3 and keeps its name empty.
        enviado = enviado && conversa.enviar(Pedido(registro, registro_bind)
                                                 .u(saida.nome)
                                                 .texto("wl_output")
                                                 .u(std::min<uint32_t>(saida.versao, 4))
                                                 .u(ids_de_saida.back()));
    }
    // A commit without a buffer shows nothing; it asks the compositor for the first configure.
    enviado = enviado && conversa.enviar(Pedido(superficie, surface_commit));
    if (!enviado)
        return std::nullopt;

    std::optional<Retangulo> limites;
    // Ends with the surface's configure, a protocol error, or no further event before the
    // deadline.
    while (true) {
        const std::optional<Evento> evento = conversa.proximo();
        if (!evento || (evento->objeto == display && evento->codigo == evento_display_error))
            return std::nullopt;
        if (evento->objeto == base && evento->codigo == evento_base_ping &&
            evento->args.size() == 1) {
            // A compositor may treat a client that leaves pings unanswered as hung. The send's
            // result is not needed, since a broken connection ends the next read.
            conversa.enviar(Pedido(base, base_pong).u(evento->args[0]));
        } else if (evento->objeto == janela && evento->codigo == evento_janela_configure_bounds &&
                   evento->args.size() == 2) {
            const auto largura = static_cast<int32_t>(evento->args[0]);
            const auto altura = static_cast<int32_t>(evento->args[1]);
            // The protocol sends 0 x 0 when the bounds are unknown, which becomes an empty answer.
            limites = largura > 0 && altura > 0
                          ? std::optional<Retangulo>(Retangulo{0, 0, largura, altura})
                          : std::nullopt;
        } else if (evento->objeto == papel && evento->codigo == evento_papel_configure) {
            // This event closes the configure sequence, and bounds are sent ahead of it, so
            // limites is final here. It is still empty if none came.
            return limites;
        } else if (const auto achada =
                       std::find(ids_de_saida.begin(), ids_de_saida.end(), evento->objeto);
                   achada != ids_de_saida.end()) {
            // Only reached with saidas set: without it no output was bound and the search finds
            // nothing.
            Saida& saida = (*saidas)[static_cast<std::size_t>(achada - ids_de_saida.begin())];
            // An output may list several modes; only the current one gives its size, in the words
            // after the flags.
            if (evento->codigo == evento_saida_mode && evento->args.size() == 4 &&
                (evento->args[0] & modo_atual)) {
                saida.largura = static_cast<int32_t>(evento->args[1]);
                saida.altura = static_cast<int32_t>(evento->args[2]);
            } else if (evento->codigo == evento_saida_scale && evento->args.size() == 1) {
                saida.escala = static_cast<int32_t>(evento->args[0]);
            } else if (evento->codigo == evento_saida_name) {
                saida.nome = texto_em(*evento, 0);
            }
        }
    }
}
