/*
 * Works out, from the display variables and the platform plugins reported missing, which single
 * sentence explains a failed start. The cases run from most to least specific, and the first that
 * fits returns: no display given, a requested platform missing, Wayland support missing, and
 * finally displays that were tried without connecting. The order matters, since each later case
 * relies on the earlier ones having been ruled out.
 */
#include "falha_de_tela.h"

#include <algorithm>
#include <QRegularExpression>

namespace {

QString ambiente(const char* variavel) {
    return qEnvironmentVariable(variavel);
}

// QT_QPA_PLATFORM holds platforms to try in order, each maybe with ":options".
QStringList plataformas_pedidas(const QString& plataforma) {
    // "wayland;xcb:opt" gives "wayland" and "xcb": options are cut off and empty items skipped.
    QStringList nomes;
    for (const QString& item : plataforma.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        nomes << item.section(QLatin1Char(':'), 0, 0);
    return nomes;
}

bool eh_wayland(const QString& nome) {
    return nome.startsWith(QLatin1String("wayland"));
}

} // namespace

TelasDadas telas_do_ambiente() {
    return {ambiente("WAYLAND_DISPLAY"), ambiente("DISPLAY"), ambiente("QT_QPA_PLATFORM")};
}

QString explicar_falha_de_tela(const TelasDadas& telas, const QStringList& ausentes) {
    if (telas.nenhuma())
        return QStringLiteral("velarim: nenhuma tela gráfica disponível; abra o jogo numa sessão "
                              "gráfica (DISPLAY ou WAYLAND_DISPLAY)");

    const QStringList pedidas = plataformas_pedidas(telas.plataforma);
    // Missing Wayland plugins are passed over here because the next case has fuller advice for
    // them.
    for (const QString& nome : pedidas)
        if (!eh_wayland(nome) && ausentes.contains(nome))
            return QStringLiteral("velarim: o Qt não tem a plataforma gráfica \"%1\" pedida em "
                                  "QT_QPA_PLATFORM")
                .arg(nome);

    // Wayland counts as wanted if its display is set or if it heads the requested list.
    const bool quer_wayland =
        !telas.wayland.isEmpty() || (!pedidas.isEmpty() && eh_wayland(pedidas.first()));
    if (quer_wayland && std::any_of(ausentes.begin(), ausentes.end(), eh_wayland)) {
        // With WAYLAND_DISPLAY unset, Wayland clients try "wayland-0", so that is the name shown.
        const QString tela = telas.wayland.isEmpty() ? QStringLiteral("wayland-0") : telas.wayland;
        const QString linha =
            QStringLiteral("velarim: a tela Wayland \"%1\" (WAYLAND_DISPLAY) precisa do "
                           "suporte a Wayland do Qt, que não está instalado (pacote "
                           "qt6-wayland); ")
                .arg(tela);
        if (telas.x11.isEmpty())
            return linha + QStringLiteral("instale-o, ou jogue pelo XWayland definindo DISPLAY");
        return linha + QStringLiteral("e pelo XWayland a tela X11 \"%1\" (DISPLAY) também não "
                                      "conectou")
                           .arg(telas.x11);
    }

    // The toolkit had the platforms it tried and still could not connect to their displays.
    const auto tentou = [&](auto eh_dela) {
        // With no platforms requested the choice was the toolkit's, so every display that is set
        // counts as tried.
        return pedidas.isEmpty() || std::any_of(pedidas.begin(), pedidas.end(), eh_dela);
    };
    QStringList telas_sem_conexao;
    if (!telas.wayland.isEmpty() && tentou(eh_wayland))
        telas_sem_conexao
            << QStringLiteral("à tela Wayland \"%1\" (WAYLAND_DISPLAY)").arg(telas.wayland);
    if (!telas.x11.isEmpty() &&
        tentou([](const QString& nome) { return nome == QLatin1String("xcb"); }))
        telas_sem_conexao << QStringLiteral("à tela X11 \"%1\" (DISPLAY)").arg(telas.x11);
    // Happens when no display that is set belongs to a requested platform: DISPLAY=":0" with
    // QT_QPA_PLATFORM="wayland", for example. The platform text cannot be empty here, because
    // without a request any display set would have been listed above.
    if (telas_sem_conexao.isEmpty())
        return QStringLiteral("velarim: a plataforma gráfica \"%1\" pedida em QT_QPA_PLATFORM não "
                              "abriu nenhuma tela")
            .arg(telas.plataforma);
    return QStringLiteral("velarim: não foi possível conectar %1; confira se a sessão gráfica está "
                          "aberta")
        .arg(telas_sem_conexao.join(QStringLiteral(" nem ")));
}

QString plataforma_ausente(const QString& mensagem) {
    static const QRegularExpression nao_achou(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]+)\""));
    // Without a match the captured group is an empty string, which means no plugin was named.
    return nao_achou.match(mensagem).captured(1);
}
