#include "espaco_oferecido.h"
#include "janela_de_teste.h"

#include <chrono>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <vector>

// The window on a desktop that offers space (Wayland's compositor), scripted here: after a change
// of screen the window fits once, when the desktop's new answer comes, and not first to what it
// knew before the answer; a desktop that does not answer is not waited for long.

namespace {

// Knows nothing of a screen until answered for it; counts the questions. A window waits for its
// answer as long as espera says.
class EspacoRoteirizado : public EspacoOferecido {
public:
    explicit EspacoRoteirizado(std::chrono::milliseconds espera) : espera_(espera) {}
    bool oferece() const override { return true; }
    std::chrono::milliseconds espera_maxima() const override { return espera_; }
    std::optional<Retangulo> conhecido(const QScreen* tela) override {
        return tela && tela == respondida ? espaco : std::nullopt;
    }
    void perguntar() override { ++perguntas; }
    void responder(const QScreen* tela, Retangulo oferta) {
        respondida = tela;
        espaco = oferta;
        emit respondeu();
    }

    const QScreen* respondida = nullptr;
    std::optional<Retangulo> espaco;
    int perguntas = 0;

private:
    std::chrono::milliseconds espera_;
};

// Every size the window takes.
class Tamanhos : public QObject {
public:
    explicit Tamanhos(QWidget& janela) { janela.installEventFilter(this); }
    std::vector<QSize> vistos;

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Resize)
            vistos.push_back(static_cast<QResizeEvent*>(evento)->size());
        return false;
    }
};

struct Mudanca {
    std::unique_ptr<Velarim> janela;
    EspacoRoteirizado* espaco = nullptr;
    QScreen* outra = nullptr;
};

// A shown window on the first screen, then moved to the other one.
void abrir_e_mudar_de_tela(Mudanca& m, std::chrono::milliseconds espera) {
    auto espaco = std::make_unique<EspacoRoteirizado>(espera);
    m.espaco = espaco.get();
    m.janela = std::make_unique<Velarim>(
        relogio_monotonico,
        [](QWidget*, QMessageBox::Icon, const QString& titulo, const QString&) {
            ADD_FAILURE() << "unexpected box " << titulo.toStdString();
        },
        std::move(espaco));
    m.janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.janela.get()));
    const QList<QScreen*> telas = QGuiApplication::screens();
    ASSERT_EQ(telas.size(), 2) << "the suite runs on two screens";
    m.outra = telas[telas[0] == m.janela->screen() ? 1 : 0];
    const int antes = m.espaco->perguntas;
    m.janela->move(m.outra->availableGeometry().topLeft());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.espaco->perguntas > antes; }, 20000))
        << "the new screen was not asked about";
    EXPECT_EQ(m.janela->screen(), m.outra);
}

TEST(SeguidorDeTela, AChangedScreenFitsOnceWhenTheDesktopAnswers) {
    Mudanca m;
    abrir_e_mudar_de_tela(m, std::chrono::hours(1));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Tamanhos tamanhos(*m.janela);
    // Everything the screen change set going, but the answer: a fit to the screen's work area
    // among it, had the window not waited.
    concluir_eventos();
    EXPECT_EQ(tamanhos.vistos, std::vector<QSize>{}) << "fitted before the answer";
    m.espaco->responder(m.outra, {0, 0, 1024, 500});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tamanhos.vistos.empty(); }, 20000));
    concluir_eventos();
    ASSERT_EQ(tamanhos.vistos.size(), 1u) << "fitted more than once";
    EXPECT_LE(m.janela->frameGeometry().height(), 500) << "not the room the desktop offered";
}

TEST(SeguidorDeTela, AChangedScreenFitsAnywayWhenTheDesktopDoesNotAnswer) {
    Mudanca m;
    abrir_e_mudar_de_tela(m, std::chrono::milliseconds(50));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The netbook's whole work area, frame included.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.janela->frameGeometry().height() <= 600; }, 20000))
        << m.janela->width() << "x" << m.janela->height();
}

} // namespace
