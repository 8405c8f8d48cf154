/*
 * Gives the application its dark look through one palette set on the whole QApplication, and
 * builds fonts sized in pixels.
 */
#include "tema.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace {
const QColor fundo_janela("#242424");
const QColor fundo_campo("#1D1E1E");
const QColor texto("#DCE4EE");
const QColor texto_apagado("#7A848D");
const QColor azul("#1F6AA5");
} // namespace

void aplicar_tema_escuro(QApplication& app) {
    // Fusion takes its colours from the palette, where a native style may ignore parts of it. The
    // application takes ownership of the style.
    app.setStyle(QStyleFactory::create("Fusion"));

    QPalette paleta;
    paleta.setColor(QPalette::Window, fundo_janela);
    paleta.setColor(QPalette::WindowText, texto);
    paleta.setColor(QPalette::Base, fundo_campo);
    paleta.setColor(QPalette::AlternateBase, fundo_janela);
    paleta.setColor(QPalette::ToolTipBase, fundo_janela);
    paleta.setColor(QPalette::ToolTipText, texto);
    paleta.setColor(QPalette::Text, texto);
    paleta.setColor(QPalette::Button, azul);
    paleta.setColor(QPalette::ButtonText, texto);
    paleta.setColor(QPalette::BrightText, Qt::white);
    paleta.setColor(QPalette::Highlight, azul);
    paleta.setColor(QPalette::HighlightedText, Qt::white);
    // Raises the HSV value by half, from 165 to about 247, keeping the hue.
    paleta.setColor(QPalette::Link, azul.lighter(150));
    paleta.setColor(QPalette::PlaceholderText, texto_apagado);
    // The calls above, naming no group, fill the disabled group too, so these greys must come
    // after them.
    for (const auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        paleta.setColor(QPalette::Disabled, papel, texto_apagado);
    app.setPalette(paleta);
}

QFont fonte(int pixels, bool negrito) {
    QFont f;
    // Tried in order: a family not installed falls through to the next.
    f.setFamilies(
        {QStringLiteral("Segoe UI"), QStringLiteral("Open Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixels);
    f.setWeight(negrito ? QFont::Bold : QFont::Normal);
    return f;
}
