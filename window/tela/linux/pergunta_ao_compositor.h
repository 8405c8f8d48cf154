#pragma once

#include "resposta_do_compositor.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QObject;

// The socket of the compositor named by WAYLAND_DISPLAY (in XDG_RUNTIME_DIR unless a path);
// empty where there is none, and where the game was handed a connected socket (WAYLAND_SOCKET):
// that one is Qt's, and a second connection may not be allowed. Reads the environment: called
// on the GUI thread.
std::string caminho_do_compositor();

// One question to the compositor, on a thread of its own: the answer goes to whoever entregar
// names, on their thread, and the GUI thread never waits for it. Destroying a question still
// open cancels it: it returns at once, even from a compositor that never answers.
class PerguntaAoCompositor {
public:
    // The whole question, run on the thread: cancelar becomes readable once the question is
    // cancelled.
    using Responder = std::function<RespostaDoCompositor(int cancelar)>;

    explicit PerguntaAoCompositor(Responder responder);
    ~PerguntaAoCompositor();
    PerguntaAoCompositor(const PerguntaAoCompositor&) = delete;
    PerguntaAoCompositor& operator=(const PerguntaAoCompositor&) = delete;

    // f gets the answer once, queued on contexto's thread, and not at all once contexto is gone
    // or the question is; contexto outlives the question (it owns it).
    void entregar(QObject* contexto, std::function<void(const RespostaDoCompositor&)> f);
    // The answer, where it has come already and entregar's function has not had it: taken here,
    // it goes there no more.
    std::optional<RespostaDoCompositor> colher();

    // The real question: a connection to caminho, and the module that speaks Wayland, loaded on
    // first use from beside the game (the build tree) or from where the package installs it.
    static Responder ao_compositor(std::string caminho);

private:
    void publicar();

    std::mutex guarda_;
    std::optional<RespostaDoCompositor> resposta_;
    QObject* contexto_ = nullptr;
    std::function<void(const RespostaDoCompositor&)> entregue_;
    bool tem_destino_ = false;
    bool colhida_ = false;
    // An answer already on its way to contexto finds it gone with the question.
    std::shared_ptr<int> viva_ = std::make_shared<int>();
    int cancelar_[2] = {-1, -1};
    std::thread linha_;
};
