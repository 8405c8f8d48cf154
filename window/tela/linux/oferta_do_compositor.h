#pragma once

#include "espaco_no_wayland.h"
#include "espaco_oferecido.h"
#include "pergunta_ao_compositor.h"

#include <functional>
#include <memory>
#include <optional>

// The space a Wayland compositor offers, asked a question at a time, each on a thread of its
// own, and read with the memory of what each screen took before (EspacoNoWayland). A question
// asked while one is out is asked once that one has answered, and respondeu waits for its
// answer. An answer that fails (a protocol
// error, a message libwayland refused, a closed socket, a silent compositor) leaves what was
// known, and is said once on stderr.
class OfertaDoCompositor : public EspacoOferecido {
    Q_OBJECT
public:
    // Makes one question to the compositor; the real one connects to caminho_do_compositor().
    using NovaPergunta = std::function<std::unique_ptr<PerguntaAoCompositor>()>;

    // Asks at once.
    explicit OfertaDoCompositor(NovaPergunta nova = pergunta_real);
    ~OfertaDoCompositor() override;

    bool oferece() const override { return true; }
    std::optional<Retangulo> conhecido(const QScreen* tela) override;
    void perguntar() override;
    bool esperando() const override { return aberta_ != nullptr; }
    void colher() override;

    // What the rules make of the last answer on this screen; for conhecido, and for tests.
    std::optional<Retangulo> conhecido(const TelaNoWayland& tela);

    static std::unique_ptr<PerguntaAoCompositor> pergunta_real();

private:
    void respondida(const RespostaDoCompositor& resposta);

    NovaPergunta nova_;
    std::unique_ptr<PerguntaAoCompositor> aberta_;
    bool de_novo_ = false;
    std::optional<RespostaDoCompositor> ultima_;
    EspacoNoWayland regras_;
    bool falha_dita_ = false;
};
