#include "falha_de_tela.h"

// Windows always has its desktop: a start is never without a display, and the only platform is
// the one built into the program.
TelasDadas telas_do_ambiente() {
    return {{}, {}, qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("windows"))};
}

QString explicar_falha_de_tela(const TelasDadas& telas, const QStringList&) {
    return QStringLiteral("velarim: a plataforma gráfica \"%1\" não abriu a janela")
        .arg(telas.plataforma);
}

QString plataforma_ausente(const QString&) {
    return {};
}
