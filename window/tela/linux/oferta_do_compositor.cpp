/*
 * Keeps one question to the compositor in flight and turns its answer into a signal plus a lookup
 * per screen. An answer reaches respondida either queued onto this object's thread or taken early
 * by colher, and a good one replaces the last before respondeu goes out. conhecido then runs that
 * stored answer through the rules, with the screen's size and scale read afresh at each call.
 */
#include "oferta_do_compositor.h"

#include <cstdio>
#include <QGuiApplication>
#include <QScreen>

namespace {

TelaNoWayland tela_no_wayland(const QScreen& tela) {
    const QRect g = tela.geometry();
    bool gemea = false;
    for (const QScreen* outra : QGuiApplication::screens())
        gemea = gemea || (outra != &tela && outra->geometry().size() == g.size());
    return {tela.name().toStdString(),
            {g.x(), g.y(), g.width(), g.height()},
            tela.devicePixelRatio(),
            gemea};
}

bool no_wayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

std::unique_ptr<PerguntaAoCompositor> OfertaDoCompositor::pergunta_real() {
    std::string caminho = caminho_do_compositor();
    if (caminho.empty())
        return nullptr;
    return std::make_unique<PerguntaAoCompositor>(
        PerguntaAoCompositor::ao_compositor(std::move(caminho)));
}

OfertaDoCompositor::OfertaDoCompositor(NovaPergunta nova) : nova_(std::move(nova)) {
    perguntar();
}

// The question still out goes first, so its thread ends before what it would answer to.
OfertaDoCompositor::~OfertaDoCompositor() {
    aberta_.reset();
}

void OfertaDoCompositor::perguntar() {
    if (aberta_) {
        de_novo_ = true;
        return;
    }
    aberta_ = nova_();
    if (aberta_)
        aberta_->entregar(this, [this](const RespostaDoCompositor& r) { respondida(r); });
}

void OfertaDoCompositor::colher() {
    if (aberta_)
        if (const std::optional<RespostaDoCompositor> resposta = aberta_->colher())
            respondida(*resposta);
}

void OfertaDoCompositor::respondida(const RespostaDoCompositor& resposta) {
    // Frees the question whose callback may be running; resposta outlives it, held by the queued
    // call or by colher's local. This comes before perguntar below, which with aberta_ still set
    // would only raise de_novo_ again.
    aberta_.reset();
    if (resposta.falha.empty()) {
        ultima_ = resposta;
    } else if (!falha_dita_) {
        falha_dita_ = true;
        std::fprintf(stderr,
                     "velarim: %s; a janela se ajusta à tela sem o que o compositor "
                     "oferece\n",
                     resposta.falha.c_str());
    }
    // Asked again meanwhile: the answer that counts is the next one.
    if (de_novo_) {
        de_novo_ = false;
        perguntar();
        // Where no new question could be made, no later answer will come, so the signal goes out
        // now.
        if (aberta_)
            return;
    }
    emit respondeu();
}

std::optional<Retangulo> OfertaDoCompositor::conhecido(const TelaNoWayland& tela) {
    return ultima_ ? regras_.oferecido(tela, *ultima_) : regras_.tomado(tela);
}

std::optional<Retangulo> OfertaDoCompositor::conhecido(const QScreen* tela) {
    if (!tela || !no_wayland())
        return std::nullopt;
    return conhecido(tela_no_wayland(*tela));
}

std::unique_ptr<EspacoOferecido> perguntar_espaco_cedo() {
    // No platform name exists before the application, so the environment decides: a set
    // QT_QPA_PLATFORM outranks the session type, and xcb inside a Wayland session asks nothing.
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    const bool wayland = plataforma.startsWith("wayland") ||
                         (plataforma.isEmpty() && qgetenv("XDG_SESSION_TYPE") == "wayland");
    if (!wayland || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return nullptr;
    return std::make_unique<OfertaDoCompositor>();
}

std::unique_ptr<EspacoOferecido> espaco_da_plataforma() {
    if (no_wayland())
        return std::make_unique<OfertaDoCompositor>();
    return std::make_unique<EspacoOferecido>();
}
