/*
 * Runs one question to the compositor on its own thread and hands the answer over exactly once at
 * most. The thread connects a socket, calls a function from a module loaded at run time, and
 * stores the result under guarda_. The answer then leaves by one of two ways, a call queued to the
 * context given to entregar or a direct colher, and colhida_ marks whichever came first. Failures
 * travel as text in the answer's falha.
 */
#include "pergunta_ao_compositor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <QByteArray>
#include <QObject>
#include <QtGlobal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Off the GUI thread nothing is slow to wait for; a compositor still silent by then has
// offered nothing.
constexpr int prazo_ms = 10000;

int conectar(const std::string& caminho) {
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    // The path must leave room for its final zero, which the copy below includes: with the 108
    // bytes Linux gives sun_path, 107 characters is the longest accepted.
    if (caminho.empty() || caminho.size() >= sizeof endereco.sun_path)
        return -1;
    std::memcpy(endereco.sun_path, caminho.c_str(), caminho.size() + 1);
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    if (connect(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) != 0) {
        close(s);
        return -1;
    }
    return s;
}

// The directory of the running program, with its slash.
std::string pasta_do_programa() {
    char caminho[4096];
    const ssize_t n = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
    if (n <= 0)
        return {};
    const std::string programa(caminho, static_cast<std::size_t>(n));
    // Gives "/opt/jogo/" for "/opt/jogo/velarim". The string is built from n because readlink
    // writes no final zero.
    return programa.substr(0, programa.rfind('/') + 1);
}

// Either perguntar is set, or falha says why it is not.
struct Modulo {
    PerguntarAoCompositor* perguntar = nullptr;
    std::string falha;
};

// Beside the game in a build tree; where it is installed, as far from the game as the install
// put it.
Modulo carregar_modulo() {
    const std::string pasta = pasta_do_programa();
    const std::string caminhos[] = {pasta + "libvelarim-wayland.so",
                                    pasta + VELARIM_MODULO_WAYLAND};
    std::string falha;
    for (const std::string& caminho : caminhos) {
        // An absent file is skipped without a word, so falha keeps the loader's error for a file
        // that is there but does not open.
        if (access(caminho.c_str(), R_OK) != 0)
            continue;
        if (void* modulo = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (auto* f = reinterpret_cast<PerguntarAoCompositor*>(dlsym(modulo, nome_da_pergunta)))
                return {f, {}};
            return {nullptr, caminho + " não tem " + nome_da_pergunta};
        }
        falha = dlerror();
    }
    return {nullptr, falha.empty() ? "falta " + caminhos[1] : falha};
}

} // namespace

std::string caminho_do_compositor() {
    // WAYLAND_SOCKET carries a connection already open and meant for a single client, so there is
    // no path to connect to a second time.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return {};
    const QByteArray nome = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                ? QByteArray("wayland-0")
                                : qgetenv("WAYLAND_DISPLAY");
    if (nome.startsWith('/'))
        return nome.toStdString();
    const QByteArray pasta = qgetenv("XDG_RUNTIME_DIR");
    if (pasta.isEmpty())
        return {};
    return (pasta + '/' + nome).toStdString();
}

PerguntaAoCompositor::Responder PerguntaAoCompositor::ao_compositor(std::string caminho) {
    return [caminho = std::move(caminho)](int cancelar) {
        // Loaded once, by the first question that needs it; it stays for the whole run.
        static const Modulo modulo = carregar_modulo();
        RespostaDoCompositor resposta;
        if (!modulo.perguntar) {
            resposta.falha = "o módulo Wayland do jogo não abriu: " + modulo.falha;
            return resposta;
        }
        const int socket = conectar(caminho);
        if (socket < 0) {
            resposta.falha = "não foi possível conectar a " + caminho;
            return resposta;
        }
        return modulo.perguntar(socket, prazo_ms, cancelar);
    };
}

PerguntaAoCompositor::PerguntaAoCompositor(Responder responder) {
    if (pipe2(cancelar_, O_CLOEXEC) != 0)
        cancelar_[0] = cancelar_[1] = -1;
    // Started last, once the pipe it reads from is set up. The responder runs without guarda_, so
    // entregar and colher do not wait for the compositor.
    linha_ = std::thread([this, responder = std::move(responder)] {
        RespostaDoCompositor resposta = responder(cancelar_[0]);
        const std::lock_guard trava(guarda_);
        resposta_ = std::move(resposta);
        publicar();
    });
}

PerguntaAoCompositor::~PerguntaAoCompositor() {
    // The byte makes the responder's end of the pipe readable, which is its cue to stop. The
    // descriptors close only after the join, since the thread may use them until then.
    if (cancelar_[1] >= 0) {
        const char um = 1;
        while (write(cancelar_[1], &um, 1) < 0 && errno == EINTR) {
        }
    }
    linha_.join();
    for (const int fd : cancelar_)
        if (fd >= 0)
            close(fd);
}

void PerguntaAoCompositor::entregar(QObject* contexto,
                                    std::function<void(const RespostaDoCompositor&)> f) {
    const std::lock_guard trava(guarda_);
    contexto_ = contexto;
    entregue_ = std::move(f);
    tem_destino_ = true;
    // The answer may already be there; even then f runs later from the event loop, not inside this
    // call.
    publicar();
}

std::optional<RespostaDoCompositor> PerguntaAoCompositor::colher() {
    const std::lock_guard trava(guarda_);
    if (!resposta_ || colhida_)
        return std::nullopt;
    // Makes a delivery already queued return without calling f, so the answer is not handled
    // twice.
    colhida_ = true;
    return resposta_;
}

// With guarda_ held: hands the answer on once it and its destination are both known.
void PerguntaAoCompositor::publicar() {
    if (!resposta_ || colhida_ || !tem_destino_ || !contexto_)
        return;
    tem_destino_ = false;
    // The queued call can outlive this object, so it checks viva before touching any member and
    // carries its own copy of the answer.
    QMetaObject::invokeMethod(
        contexto_,
        [this, viva = std::weak_ptr<int>(viva_), f = std::move(entregue_), r = *resposta_] {
            if (viva.expired())
                return;
            {
                const std::lock_guard trava(guarda_);
                if (colhida_)
                    return;
                colhida_ = true;
            }
            // Called with guarda_ released and nothing of this object used afterwards, because f
            // may destroy the question, as OfertaDoCompositor::respondida does.
            f(r);
        },
        Qt::QueuedConnection);
}
