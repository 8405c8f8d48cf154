#include "papeis_acessiveis.h"

#include "botao_casa.h"
#include "linha_de_aviso.h"

#include <QAccessibleWidget>

namespace {

// AT-SPI readers take the nearest "frame" above a control as its window, so only the top level
// may have that role; a QFrame's default would hide every hole from them.
QAccessibleInterface* fabrica(const QString& classe, QObject* objeto) {
    auto* widget = qobject_cast<QWidget*>(objeto);
    if (widget == nullptr)
        return nullptr;
    if (classe == QLatin1String("Velarim"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (classe == QLatin1String("Moldura"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (classe == QLatin1String("LinhaDeAviso"))
        return new AvisoAcessivel(static_cast<LinhaDeAviso*>(widget));
    if (classe == QLatin1String("BotaoCasa"))
        return new CasaAcessivel(static_cast<BotaoCasa*>(widget));
    return nullptr;
}

} // namespace

void instalar_papeis_acessiveis() {
    static const bool instalada = (QAccessible::installFactory(fabrica), true);
    (void)instalada;
}
