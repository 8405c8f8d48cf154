#include "velarim.h"

#include "plataforma.h"

#include <array>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

// The window keeps to its screen's work area, the screen less its bars and panels. Where the
// full window and its frame fit, it stays at 500 x 750; where not, every size shrinks by one
// factor and the widgets are rebuilt at it. It is nudged back inside the work area when it
// first shows and when that area or its frame changes; the player's own moves, onto another
// screen too, are left alone.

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

Retangulo Velarim::area_de_trabalho() {
    QScreen* tela = screen();
    if (espaco_vencido_ || !tela_do_espaco_ || tela != tela_do_espaco_) {
        espaco_ = espaco_oferecido(tela);
        tela_do_espaco_ = tela;
        espaco_vencido_ = false;
    }
    if (espaco_) {
        // A compositor rounds its offer to whole logical pixels, up as well as down (KWin 6 at
        // 150 % offers 651 for 650.67), and whether the window is drawn at a fractional scale
        // is known only later: a pixel is kept in hand.
        return {0, 0, espaco_->largura - 1, espaco_->altura - 1};
    }
    if (!tela)
        return {0, 0, largura_plena, altura_plena};
    return retangulo(tela->availableGeometry());
}

void Velarim::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    QWindow* janela = windowHandle();
    if (janela && !acompanhando_) {
        acompanhando_ = true;
        janela->installEventFilter(this);
        connect(janela, &QWindow::screenChanged, this, &Velarim::acompanhar_tela);
        acompanhar_tela(janela->screen());
    }
    // Sized before it maps, so the desktop places a window that already fits.
    recolocar_ = true;
    encaixar_na_tela();
}

void Velarim::moveEvent(QMoveEvent* evento) {
    QWidget::moveEvent(evento);
    // The frame is known only once the desktop has framed the window, which then moves.
    pedir_encaixe(false);
}

bool Velarim::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == windowHandle() && evento->type() == QEvent::Expose)
        pedir_encaixe(false);
    return QWidget::eventFilter(objeto, evento);
}

void Velarim::acompanhar_tela(QScreen* tela) {
    for (auto& sinal : sinais_da_tela_)
        disconnect(sinal);
    if (!tela)
        return;
    const auto mudou = [this] { tela_mudou(true); };
    sinais_da_tela_[0] = connect(tela, &QScreen::availableGeometryChanged, this, mudou);
    sinais_da_tela_[1] = connect(tela, &QScreen::geometryChanged, this, mudou);
    sinais_da_tela_[2] = connect(tela, &QScreen::logicalDotsPerInchChanged, this, mudou);
    sinais_da_tela_[3] = connect(tela, &QScreen::physicalDotsPerInchChanged, this, mudou);
    // Dragged onto another screen: the size follows it, the place stays the player's.
    tela_mudou(false);
}

void Velarim::tela_mudou(bool recolocar) {
    espaco_vencido_ = true;
    pedir_encaixe(recolocar);
    // A desktop moves its panels only after its screen has changed (Plasma takes a second or
    // two), and nothing tells a Wayland window when they have: what the compositor offers is
    // asked again a few times while the desktop settles.
    if (espaco_) {
        perguntas_tardias_ = 0;
        espaco_tardio_.start(esperas_do_desktop[0]);
    }
}

void Velarim::perguntar_de_novo() {
    espaco_vencido_ = true;
    pedir_encaixe(false);
    if (++perguntas_tardias_ < esperas_do_desktop.size())
        espaco_tardio_.start(esperas_do_desktop[perguntas_tardias_]);
}

void Velarim::pedir_encaixe(bool recolocar) {
    recolocar_ = recolocar_ || recolocar;
    // Several signals come together when a screen changes: one fit after them all.
    encaixe_pendente_.start(0);
}

void Velarim::encaixar_na_tela() {
    const Retangulo area = area_de_trabalho();
    const Margens margens = margens_de(*this);
    const Encaixe novo = encaixar(area, margens);
    if (novo != encaixe_) {
        encaixe_ = novo;
        setFixedSize(novo.largura, novo.altura);
        configurar_ui();
    }
    if (margens != margens_) {
        margens_ = margens;
        recolocar_ = true;
    }
    const QWindow* janela = windowHandle();
    if (!recolocar_ || !janela || !janela->isExposed())
        return;
    recolocar_ = false;
    if (!pode_se_posicionar())
        return;
    const Retangulo agora = retangulo(frameGeometry());
    const Retangulo dentro = dentro_da_area(area, agora);
    if (dentro != agora)
        move(dentro.x, dentro.y);
}
