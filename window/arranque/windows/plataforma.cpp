#include "plataforma.h"

#include <dwmapi.h>
#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>

namespace {

// Windows 10 from 20H1 on knows the dark title bar as attribute 20; earlier builds of 10 as 19.
// Older systems refuse both and keep a light one.
void escurecer_barra(QWidget& janela) {
    const auto hwnd = reinterpret_cast<HWND>(janela.winId());
    const BOOL escura = TRUE;
    for (const DWORD atributo : {20u, 19u})
        if (SUCCEEDED(DwmSetWindowAttribute(hwnd, atributo, &escura, sizeof escura)))
            return;
}

// Every top-level window, the message boxes included, gets its dark bar as soon as it has a
// native window, before it is first drawn.
class BarrasEscuras : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::WinIdChange || evento->type() == QEvent::Show)
            if (auto* janela = qobject_cast<QWidget*>(objeto); janela && janela->isWindow())
                escurecer_barra(*janela);
        return QObject::eventFilter(objeto, evento);
    }
};

} // namespace

void antes_da_aplicacao() {
    // FreeType draws the text, as on Linux: the same shapes everywhere, and the colour trophy of
    // the carried emoji face, which GDI leaves blank.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

void preparar_plataforma(QApplication& app) {
    // Where Segoe UI is missing (Wine, offscreen) the carried faces stand in, so the text is
    // never drawn in a serif and the trophy is never a box. The theme, which runs next, gives
    // the application (and so the message boxes) the game's face.
    for (QDirIterator fontes(QStringLiteral(":/fontes")); fontes.hasNext();)
        QFontDatabase::addApplicationFont(fontes.next());
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        app.installEventFilter(new BarrasEscuras(&app));
}
