#include "seguidor_de_tela.h"

#include "espaco_oferecido.h"

#include <array>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// After a change of screen, how long to wait before each new question to the desktop, in ms.
constexpr std::array esperas_do_desktop{1000, 2000, 3000};

Retangulo retangulo(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

Margens margens_de(const QWidget& janela) {
    const QRect dentro = janela.geometry();
    const QRect fora = janela.frameGeometry();
    return {dentro.left() - fora.left(), dentro.top() - fora.top(), fora.right() - dentro.right(),
            fora.bottom() - dentro.bottom()};
}

// Wayland gives a client neither its position nor the screen's work area: there the window fits
// the space the compositor offers, or else the whole output, and the compositor places it.
bool pode_se_posicionar() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

SeguidorDeTela::SeguidorDeTela(QWidget& janela, std::unique_ptr<EspacoOferecido> espaco)
    : janela_(janela), espaco_(espaco ? std::move(espaco) : espaco_da_plataforma()),
      tela_perguntada_(janela.screen()) {
    encaixe_pendente_.setSingleShot(true);
    connect(&encaixe_pendente_, &QTimer::timeout, this, &SeguidorDeTela::encaixe_devido);
    espaco_tardio_.setSingleShot(true);
    connect(&espaco_tardio_, &QTimer::timeout, this, &SeguidorDeTela::perguntar_de_novo);
    espera_da_resposta_.setSingleShot(true);
    connect(&espera_da_resposta_, &QTimer::timeout, this, &SeguidorDeTela::parar_de_esperar);
    connect(espaco_.get(), &EspacoOferecido::respondeu, this, &SeguidorDeTela::parar_de_esperar);
    // Sized for the screen it will open on; once shown it follows its own screen.
    encaixe_ = encaixar(area_de_trabalho(), {});
    janela_.setFixedSize(encaixe_.largura, encaixe_.altura);
    janela_.installEventFilter(this);
}

Retangulo SeguidorDeTela::area_de_trabalho() {
    QScreen* tela = janela_.screen();
    if (const std::optional<Retangulo> espaco = espaco_->conhecido(tela)) {
        // A compositor rounds its offer to whole logical pixels, up as well as down (KWin 6 at
        // 150 % offers 651 for 650.67), and whether the window is drawn at a fractional scale
        // is known only later: a pixel is kept in hand.
        return {0, 0, espaco->largura - 1, espaco->altura - 1};
    }
    if (!tela)
        return {0, 0, largura_plena, altura_plena};
    return retangulo(tela->availableGeometry());
}

bool SeguidorDeTela::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == &janela_) {
        if (evento->type() == QEvent::Show)
            ao_mostrar();
        // The frame is known only once the desktop has framed the window, which then moves.
        else if (evento->type() == QEvent::Move)
            pedir_encaixe(false);
    } else if (objeto == janela_.windowHandle() && evento->type() == QEvent::Expose) {
        exposta_ = exposta_ || janela_.windowHandle()->isExposed();
        pedir_encaixe(false);
        // A Wayland compositor answers a new size with a configure, which Qt acknowledges and
        // then shows by flushing the window; while the compositor still holds the last buffer,
        // Qt drops that flush, and the acknowledgement reaches it only with the next paint, up
        // to a second later. GNOME places the window where that configure said when it arrives,
        // undoing a move the player made in between. Painted anew, the window sends it at once.
        if (!pode_se_posicionar())
            janela_.update();
    }
    return QObject::eventFilter(objeto, evento);
}

void SeguidorDeTela::ao_mostrar() {
    QWindow* janela = janela_.windowHandle();
    // Only the first show places the window: a restore from minimised shows it again where
    // the player left it, partly off the screen too.
    if (janela && !acompanhando_) {
        acompanhando_ = true;
        recolocar_ = true;
        janela->installEventFilter(this);
        connect(janela, &QWindow::screenChanged, this, &SeguidorDeTela::acompanhar_tela);
        acompanhar_tela(janela->screen());
    }
    // Sized before it maps, so the desktop places a window that already fits.
    ajustar();
}

void SeguidorDeTela::acompanhar_tela(QScreen* tela) {
    for (auto& sinal : sinais_da_tela_)
        disconnect(sinal);
    if (!tela)
        return;
    const auto mudou = [this] { tela_mudou(true); };
    sinais_da_tela_[0] = connect(tela, &QScreen::availableGeometryChanged, this, mudou);
    sinais_da_tela_[1] = connect(tela, &QScreen::geometryChanged, this, mudou);
    sinais_da_tela_[2] = connect(tela, &QScreen::logicalDotsPerInchChanged, this, mudou);
    sinais_da_tela_[3] = connect(tela, &QScreen::physicalDotsPerInchChanged, this, mudou);
    // Dragged onto another screen: the size follows it, the place stays the player's. The
    // screen it opened on was asked about already; only a desktop still starting may move its
    // panels yet.
    if (tela != tela_perguntada_)
        tela_mudou(false);
    else
        perguntar_mais_tarde();
}

void SeguidorDeTela::tela_mudou(bool recolocar) {
    tela_perguntada_ = janela_.screen();
    pergunta_pendente_ = espaco_->oferece();
    pedir_encaixe(recolocar);
    perguntar_mais_tarde();
}

void SeguidorDeTela::perguntar_mais_tarde() {
    // A desktop moves its panels only after its screen has changed (Plasma takes a second or
    // two), and nothing tells a Wayland window when they have: what the compositor offers is
    // asked again a few times while the desktop settles.
    if (espaco_->oferece()) {
        perguntas_tardias_ = 0;
        espaco_tardio_.start(esperas_do_desktop[0]);
    }
}

void SeguidorDeTela::perguntar_de_novo() {
    espaco_->perguntar();
    if (++perguntas_tardias_ < esperas_do_desktop.size())
        espaco_tardio_.start(esperas_do_desktop[perguntas_tardias_]);
}

void SeguidorDeTela::pedir_encaixe(bool recolocar) {
    recolocar_ = recolocar_ || recolocar;
    // Several signals come together when a screen changes: one fit after them all.
    encaixe_pendente_.start(0);
}

// Once every signal of a change has come: the desktop is asked about the screen as it is now,
// and the fit waits for the answer.
void SeguidorDeTela::encaixe_devido() {
    if (pergunta_pendente_) {
        pergunta_pendente_ = false;
        esperando_resposta_ = true;
        espera_da_resposta_.start(espaco_->espera_maxima());
        espaco_->perguntar();
        return;
    }
    ajustar();
}

void SeguidorDeTela::parar_de_esperar() {
    esperando_resposta_ = false;
    espera_da_resposta_.stop();
    pedir_encaixe(false);
}

void SeguidorDeTela::ajustar() {
    if (esperando_resposta_ || pergunta_pendente_)
        return;
    const Retangulo area = area_de_trabalho();
    const Margens margens = margens_de(janela_);
    const Encaixe novo = encaixar(area, margens);
    const QWindow* janela = janela_.windowHandle();
    // Qt 6.4 and 6.8 take a Wayland window whose frame is late (a busy compositor) for hidden,
    // and while so they resize it without telling the compositor its new size, which keeps the
    // old one. A fit due then waits for the next expose.
    if (novo != encaixe_ && !pode_se_posicionar() && exposta_ && janela && !janela->isExposed())
        return;
    if (novo != encaixe_) {
        encaixe_ = novo;
        janela_.setFixedSize(novo.largura, novo.altura);
        emit fator_mudou(novo.fator);
    }
    if (margens != margens_) {
        margens_ = margens;
        recolocar_ = true;
    }
    if (!recolocar_ || !janela || !janela->isExposed())
        return;
    recolocar_ = false;
    if (!pode_se_posicionar())
        return;
    const Retangulo agora = retangulo(janela_.frameGeometry());
    const Retangulo dentro = dentro_da_area(area, agora);
    if (dentro != agora)
        janela_.move(dentro.x, dentro.y);
}
