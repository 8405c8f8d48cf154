#include "leitor_de_tela.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QtGui/private/dbusconnection_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>

namespace {

// Qt 6.4 asks org.a11y.Status once, at start-up, and keeps the answer in the bridge's private
// connection object, whose slot serviceRegistered asks again and joins the bus if told to.
// The explicit instantiation below is the one standard way to name that private member.
using MembroConexao = DBusConnection* QSpiAccessibleBridge::*;
MembroConexao conexao_da_ponte();
template <MembroConexao membro> struct Acesso {
    friend MembroConexao conexao_da_ponte() { return membro; }
};
template struct Acesso<&QSpiAccessibleBridge::dbusConnection>;

class Vigia : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    void status_mudou() {
        QSpiAccessibleBridge* ponte = QSpiAccessibleBridge::instance();
        if (ponte == nullptr)
            return;
        QMetaObject::invokeMethod(ponte->*conexao_da_ponte(), "serviceRegistered");
    }
};

} // namespace

void acompanhar_leitor_de_tela() {
    auto* vigia = new Vigia(QCoreApplication::instance());
    QDBusConnection::sessionBus().connect(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
        vigia, SLOT(status_mudou()));
}

#include "leitor_de_tela_qt6_4.moc"
