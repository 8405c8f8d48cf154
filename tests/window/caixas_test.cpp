// The end and donation boxes as a player sees them, at the scale factor of this run
// (QT_SCALE_FACTOR, set by the test registration).
#include "caixa_aberta.h"
#include "caixa_de_mensagem.h"
#include "doacao.h"
#include "icones_de_caixa.h"
#include "janela_de_teste.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>

namespace {

// What the open box shows, read before it is closed.
struct CaixaLida {
    QPixmap icone;
    int lado_icone = 0; // the style's icon size, in logical pixels
    qreal razao_caixa = 0;
    bool ok_sem_icone = false;
    bool ok_padrao = false;
    QString texto_ok;
    QString face_texto, face_ok; // as resolved on this machine
    QRect moldura, area;         // the box with its frame, and its screen's work area
};

FechadorDeCaixa leitor(CaixaLida& lida) {
    return FechadorDeCaixa([&lida](QMessageBox& caixa) {
        lida.icone = caixa.iconPixmap();
        lida.lado_icone =
            caixa.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &caixa);
        lida.razao_caixa = caixa.devicePixelRatio();
        lida.moldura = caixa.frameGeometry();
        lida.area = caixa.screen()->availableGeometry();
        if (auto* texto = caixa.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            lida.face_texto = QFontInfo(texto->font()).family();
        if (auto* ok = qobject_cast<QPushButton*>(caixa.button(QMessageBox::Ok))) {
            lida.ok_sem_icone = ok->icon().isNull();
            lida.ok_padrao = ok->isDefault();
            lida.texto_ok = ok->text().remove(QLatin1Char('&'));
            lida.face_ok = QFontInfo(ok->font()).family();
        }
    });
}

QImage em_argb(const QPixmap& p) {
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A point of the icon given in 64ths of its side, so it lands on the same spot at any size.
QColor cor_em_64avos(const QImage& imagem, double x, double y) {
    return imagem.pixelColor(int(x * imagem.width() / 64), int(y * imagem.height() / 64));
}

void pedir_doacao(Velarim& janela) {
    clicar(unico<QWidget>(janela, "btn_doacao"));
}

struct CasoDeCaixa {
    const char* nome;
    void (*abrir)(Velarim&);
    QString titulo;
    QMessageBox::Icon tipo;
    QString texto;
    QIcon (*icone_do_jogo)();
    QPointF no_fundo, no_sinal; // in 64ths of the icon's side
    QColor cor_fundo, cor_sinal;
};

const CasoDeCaixa casos[] = {
    {"vitoria",
     vencer_na_janela,
     QStringLiteral("Fim"),
     QMessageBox::Information,
     QStringLiteral("VITÓRIA! Restou apenas uma! ") + QString::fromUcs4(U"\U0001F3C6"),
     icone_informacao,
     {16, 32},
     {32, 38},
     azul_da_peca,
     branco_puro},
    {"doacao",
     pedir_doacao,
     QStringLiteral("Doação"),
     QMessageBox::Warning,
     mensagem_doacao(),
     icone_aviso,
     {20, 48},
     {32, 30},
     amarelo_da_selecao,
     fundo_do_tabuleiro},
};

TEST(Caixas, ShowTheGamesOwnIconSharpAndAPlainOkButton) {
    const double fator = fator_pedido();
    for (const CasoDeCaixa& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Velarim janela;
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        CaixaLida lida;
        const FechadorDeCaixa fechador = leitor(lida);
        caso.abrir(janela);

        ASSERT_TRUE(fechador.vista().has_value());
        EXPECT_EQ(fechador.vista()->titulo, caso.titulo);
        EXPECT_EQ(fechador.vista()->icone, caso.tipo);
        EXPECT_EQ(fechador.vista()->texto, caso.texto);
        EXPECT_EQ(fechador.vista()->botoes, 1);
        EXPECT_EQ(lida.texto_ok, QStringLiteral("OK"));
        EXPECT_TRUE(lida.ok_sem_icone);
        EXPECT_TRUE(lida.ok_padrao);
        EXPECT_TRUE(lida.area.contains(lida.moldura)) << "the box runs off its screen";
        // The box speaks in the window's face, whichever this machine resolves it to.
        const QString face_da_janela =
            QFontInfo(unico<QLabel>(janela, "lbl_instrucao")->font()).family();
        EXPECT_EQ(lida.face_texto, face_da_janela);
        EXPECT_EQ(lida.face_ok, face_da_janela);

        // Drawn for the screen's pixels, not scaled up from a smaller picture.
        EXPECT_DOUBLE_EQ(lida.razao_caixa, fator);
        EXPECT_DOUBLE_EQ(lida.icone.devicePixelRatio(), fator);
        EXPECT_EQ(lida.icone.size(),
                  QSize(qRound(lida.lado_icone * fator), qRound(lida.lado_icone * fator)));
        const QImage mostrado = em_argb(lida.icone);
        EXPECT_EQ(mostrado, em_argb(caso.icone_do_jogo().pixmap(
                                QSize(lida.lado_icone, lida.lado_icone), fator)));
        EXPECT_EQ(cor_em_64avos(mostrado, caso.no_fundo.x(), caso.no_fundo.y()), caso.cor_fundo);
        EXPECT_EQ(cor_em_64avos(mostrado, caso.no_sinal.x(), caso.no_sinal.y()), caso.cor_sinal);

        // Once the box is closed, a new game waits with the clock stopped.
        EXPECT_EQ(ver(janela), visto_no_inicio());
        EXPECT_FALSE(janela.rodando());
    }
}

// The keys a player closes the box with, sent where the keyboard goes: the focused widget.
TEST(Caixas, EnterReturnAndSpaceCloseTheBox) {
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(tecla).toString().toStdString());
        bool fechada_pela_tecla = false;
        FechadorDeCaixa fechador([&](QMessageBox& caixa) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&caixa));
            QWidget* foco = QApplication::focusWidget();
            ASSERT_EQ(foco, caixa.button(QMessageBox::Ok));
            QTest::keyClick(foco, tecla);
            fechada_pela_tecla = !caixa.isVisible();
        });
        caixa_modal(nullptr, QMessageBox::Warning, QStringLiteral("Doação"), mensagem_doacao());
        ASSERT_TRUE(fechador.vista().has_value());
        EXPECT_TRUE(fechada_pela_tecla);
    }
}

// An icon theme that has both message icons, as a flat red square.
void escrever_tema(const QString& raiz) {
    const QString pasta = raiz + QStringLiteral("/prova/32x32/status");
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile indice(raiz + QStringLiteral("/prova/index.theme"));
    ASSERT_TRUE(indice.open(QIODevice::WriteOnly));
    indice.write("[Icon Theme]\nName=prova\nDirectories=32x32/status\n\n"
                 "[32x32/status]\nSize=32\nType=Fixed\n");
    QImage quadrado(32, 32, QImage::Format_ARGB32);
    quadrado.fill(Qt::red);
    for (const char* nome : {"dialog-information", "dialog-warning"})
        ASSERT_TRUE(quadrado.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png")));
}

QImage icone_da_caixa(QMessageBox::Icon tipo) {
    CaixaLida lida;
    const FechadorDeCaixa fechador = leitor(lida);
    caixa_modal(nullptr, tipo, QStringLiteral("Fim"), QStringLiteral("texto"));
    EXPECT_TRUE(fechador.vista().has_value());
    return em_argb(lida.icone);
}

TEST(Caixas, LookTheSameWhateverTheIconTheme) {
    const QStringList caminhos_antes = QIcon::themeSearchPaths();
    const QString tema_antes = QIcon::themeName();
    QTemporaryDir vazia;
    QTemporaryDir com_tema;
    ASSERT_TRUE(vazia.isValid() && com_tema.isValid());
    escrever_tema(com_tema.path());
    QIcon::setThemeName(QStringLiteral("prova"));

    for (const auto& [tipo, nome] : {std::pair{QMessageBox::Information, "dialog-information"},
                                     std::pair{QMessageBox::Warning, "dialog-warning"}}) {
        SCOPED_TRACE(nome);
        QIcon::setThemeSearchPaths({vazia.path()});
        EXPECT_TRUE(QIcon::fromTheme(QString::fromLatin1(nome)).isNull());
        const QImage sem_tema = icone_da_caixa(tipo);

        QIcon::setThemeSearchPaths({com_tema.path()});
        // The theme is live: a style that asked it would get the red square.
        ASSERT_FALSE(QIcon::fromTheme(QString::fromLatin1(nome)).isNull());
        const QImage com_icone_do_tema = icone_da_caixa(tipo);

        EXPECT_FALSE(sem_tema.isNull());
        EXPECT_EQ(sem_tema, com_icone_do_tema);
    }
    QIcon::setThemeSearchPaths(caminhos_antes);
    QIcon::setThemeName(tema_antes);
}

} // namespace
