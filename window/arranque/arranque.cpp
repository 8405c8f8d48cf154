#include "arranque.h"
#include "espaco_oferecido.h"
#include "falha_de_tela.h"
#include "leitor_de_tela.h"
#include "plataforma.h"
#include "tema.h"
#include "velarim.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <QApplication>
#include <QTimer>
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

// On Wayland the window waits, unmapped, for the compositor's first answer, so that it maps at
// the size that fits; the event loop runs meanwhile, and a compositor that has not answered in
// time is not waited for.
void mostrar(Velarim& janela, EspacoOferecido* espaco,
             const std::function<void(Velarim&)>& ao_mostrar) {
    const auto mostrar_uma_vez = [&janela, ao_mostrar] {
        if (janela.isVisible())
            return;
        janela.show();
        if (ao_mostrar)
            ao_mostrar(janela);
    };
    // The toolkit's start took long enough for the answer to have come, as a rule.
    if (espaco)
        espaco->colher();
    if (!espaco || !espaco->esperando()) {
        mostrar_uma_vez();
        return;
    }
    QObject::connect(espaco, &EspacoOferecido::respondeu, &janela, mostrar_uma_vez,
                     Qt::SingleShotConnection);
    QTimer::singleShot(espaco->espera_maxima(), &janela, mostrar_uma_vez);
}

} // namespace

int iniciar_velarim(int argc, char* argv[], const std::function<void(Velarim&)>& ao_mostrar) {
    if (const TelasDadas telas = telas_do_ambiente(); telas.nenhuma()) {
        dizer(explicar_falha_de_tela(telas, {}));
        return EXIT_FAILURE;
    }
    antes_da_aplicacao();
    std::unique_ptr<EspacoOferecido> espaco = perguntar_espaco_cedo();
    repassar = qInstallMessageHandler(reter);
    QApplication app(argc, argv);
    qInstallMessageHandler(repassar);
    repassar_retidas();

    QGuiApplication::setDesktopFileName(QStringLiteral("br.velarim.Velarim"));
    aplicar_tema_escuro(app);
    acompanhar_leitor_de_tela();
    EspacoOferecido* primeiro = espaco.get();
    Velarim janela(relogio_monotonico, caixa_modal, std::move(espaco));
    mostrar(janela, primeiro, ao_mostrar);
    return app.exec();
}
