/*
 * Starts the game: refuses to run when the environment names no display, then builds the
 * application, theme, screen reader watch and window in that order, and hands control to the event
 * loop. A message handler is in place only while QApplication is constructed, the step that opens
 * the display.
 */
#include "arranque.h"
#include "leitor_de_tela.h"
#include "tema.h"
#include "velarim.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>

namespace {

constexpr char sem_tela[] =
    "velarim: nenhuma tela gráfica disponível; abra o jogo numa sessão gráfica "
    "(DISPLAY ou WAYLAND_DISPLAY)\n";

bool definida(const char* variavel) {
    const char* valor = std::getenv(variavel);
    // A variable set to an empty string counts as not set.
    return valor != nullptr && *valor != '\0';
}

// Without a display the toolkit aborts with a core dump; a player gets one line instead.
void sem_plataforma(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (tipo == QtFatalMsg) {
        std::fputs(sem_tela, stderr);
        // Ends the process here, before the toolkit's own abort, running no destructors or exit
        // handlers.
        std::_Exit(EXIT_FAILURE);
    }
    // Compares six characters, so subcategories such as "qt.qpa.plugin" are dropped too.
    if (contexto.category != nullptr && qstrncmp(contexto.category, "qt.qpa", 6) == 0)
        return;
    std::fputs(qPrintable(qFormatLogMessage(tipo, contexto, texto) + QLatin1Char('\n')), stderr);
}

} // namespace

int iniciar_velarim(int argc, char* argv[], const std::function<void(Velarim&)>& ao_mostrar) {
    if (!definida("DISPLAY") && !definida("WAYLAND_DISPLAY") && !definida("QT_QPA_PLATFORM")) {
        std::fputs(sem_tela, stderr);
        return EXIT_FAILURE;
    }
    const QtMessageHandler padrao = qInstallMessageHandler(sem_plataforma);
    QApplication app(argc, argv);
    qInstallMessageHandler(padrao);

    QGuiApplication::setDesktopFileName(QStringLiteral("br.velarim.Velarim"));
    aplicar_tema_escuro(app);
    acompanhar_leitor_de_tela();
    Velarim janela;
    janela.show();
    if (ao_mostrar)
        ao_mostrar(janela);
    return app.exec();
}
