#include "tema.h"

#include "icones_de_caixa.h"
#include "paleta.h"
#include "plataforma.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <utility>

namespace {
// Segoe UI is the game's face; where it is missing, the nearest sans-serif of the same build.
// Only the first one installed is asked for: a face the machine lacks costs each font a
// fontconfig search for its stand-ins at start-up.
QStringList familias_do_jogo() {
    static const QStringList familias = [] {
        const QStringList preferidas = {QStringLiteral("Segoe UI"), QStringLiteral("Open Sans"),
                                        QStringLiteral("DejaVu Sans")};
        // The installed list, not hasFamily(): that asks fontconfig for aliases of each name.
        const QStringList instaladas = QFontDatabase::families();
        for (const QString& familia : preferidas)
            if (instaladas.contains(familia))
                return QStringList{familia};
        return preferidas;
    }();
    return familias;
}

// Fusion, but the message boxes show the game's own icons, the same on every desktop, and
// their buttons carry only their text. The icons are made when a box asks for them.
class EstiloDoJogo : public QProxyStyle {
public:
    EstiloDoJogo() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap icone, const QStyleOption* opcao,
                       const QWidget* widget) const override {
        switch (icone) {
        case SP_MessageBoxInformation:
            return icone_informacao();
        case SP_MessageBoxWarning:
            return icone_aviso();
        default:
            return QProxyStyle::standardIcon(icone, opcao, widget);
        }
    }

    int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* widget,
                  QStyleHintReturn* retorno) const override {
        if (dica == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(dica, opcao, widget, retorno);
    }
};

} // namespace

void aplicar_tema_escuro(QApplication& app) {
    preparar_plataforma(app);
    app.setStyle(new EstiloDoJogo);

    QPalette paleta;
    const std::pair<QPalette::ColorRole, QColor> cores[] = {
        {QPalette::Window, fundo_janela},
        {QPalette::WindowText, cor_texto},
        {QPalette::Base, fundo_campo},
        {QPalette::AlternateBase, fundo_janela},
        {QPalette::ToolTipBase, fundo_janela},
        {QPalette::ToolTipText, cor_texto},
        {QPalette::Text, cor_texto},
        {QPalette::Button, azul_tema},
        {QPalette::ButtonText, cor_texto},
        {QPalette::BrightText, branco},
        {QPalette::Highlight, azul_tema},
        {QPalette::HighlightedText, branco},
        {QPalette::Link, azul_tema.lighter(150)},
        {QPalette::PlaceholderText, texto_apagado},
    };
    for (const auto& [papel, cor] : cores)
        paleta.setColor(papel, cor);
    for (const auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        paleta.setColor(QPalette::Disabled, papel, texto_apagado);
    app.setPalette(paleta);

    // The message boxes take the application's font: the game's face at the toolkit's size.
    QFont do_jogo = QApplication::font();
    do_jogo.setFamilies(familias_do_jogo());
    app.setFont(do_jogo);
}

QFont fonte(int pixels, bool negrito) {
    QFont f;
    f.setFamilies(familias_do_jogo());
    f.setPixelSize(pixels);
    f.setWeight(negrito ? QFont::Bold : QFont::Normal);
    return f;
}
