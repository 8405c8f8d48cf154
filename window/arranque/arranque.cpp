#include "arranque.h"
#include "espaco_oferecido.h"
#include "falha_de_tela.h"
#include "leitor_de_tela.h"
#include "plataforma.h"
#include "tema.h"
#include "velarim.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <vector>

namespace {

void dizer(const QString& linha) {
    std::fprintf(stderr, "%s\n", qPrintable(linha));
}

// What the toolkit says while it opens the display is held back: if no display opens, the
// toolkit aborts with a core dump and a page of plugin names, and a player gets one line saying
// why instead; if one opens, every message is passed on untouched.
struct MensagemRetida {
    QtMsgType tipo;
    QByteArray categoria;
    QString texto;
};
std::vector<MensagemRetida> retidas;
QtMessageHandler repassar = nullptr;

void repassar_retidas() {
    for (const MensagemRetida& m : retidas)
        repassar(m.tipo,
                 QMessageLogContext(nullptr, 0, nullptr,
                                    m.categoria.isNull() ? nullptr : m.categoria.constData()),
                 m.texto);
    retidas.clear();
}

// Asked to treat warnings or criticals as fatal, the toolkit aborts right after passing one on,
// so such a message cannot wait.
bool abortara_depois(QtMsgType tipo) {
    const bool criticos = !qEnvironmentVariableIsEmpty("QT_FATAL_CRITICALS");
    const bool avisos = !qEnvironmentVariableIsEmpty("QT_FATAL_WARNINGS");
    return (tipo == QtWarningMsg && avisos) || (tipo == QtCriticalMsg && (avisos || criticos));
}

void reter(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (tipo != QtFatalMsg) {
        if (abortara_depois(tipo))
            repassar(tipo, contexto, texto);
        else
            retidas.push_back({tipo, QByteArray(contexto.category), texto});
        return;
    }
    if (texto.contains(QLatin1String("platform plugin"))) {
        QStringList ausentes;
        for (const MensagemRetida& m : retidas)
            if (const QString nome = plataforma_ausente(m.texto); !nome.isEmpty())
                ausentes << nome;
        dizer(explicar_falha_de_tela(telas_do_ambiente(), ausentes));
        std::_Exit(EXIT_FAILURE);
    }
    repassar_retidas();
    repassar(tipo, contexto, texto);
}

} // namespace

int iniciar_velarim(int argc, char* argv[], const std::function<void(Velarim&)>& ao_mostrar) {
    if (const TelasDadas telas = telas_do_ambiente(); telas.nenhuma()) {
        dizer(explicar_falha_de_tela(telas, {}));
        return EXIT_FAILURE;
    }
    antes_da_aplicacao();
    perguntar_espaco_cedo();
    repassar = qInstallMessageHandler(reter);
    QApplication app(argc, argv);
    qInstallMessageHandler(repassar);
    repassar_retidas();

    QGuiApplication::setDesktopFileName(QStringLiteral("br.velarim.Velarim"));
    aplicar_tema_escuro(app);
    acompanhar_leitor_de_tela();
    Velarim janela;
    janela.show();
    if (ao_mostrar)
        ao_mostrar(janela);
    return app.exec();
}
