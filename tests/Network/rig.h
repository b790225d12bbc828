#pragma once

#include "Control/loginapi.h"
#include "Network/qnetworkobject.h"
#include "Screens/mainwindow.h"
#include "sandbox/slicer/user.h"
#include "tests/support/liveprinters.h"

#include <QVBoxLayout>

namespace Testing {

/// A controller whose window is embedded in a host's, and a user who reads and dismisses its notices.
struct Rig
{
    Rig()
    {
        (new QVBoxLayout(&host))->addWidget(window);
        host.show();
        QApplication::setActiveWindow(&host);
    }

    ~Rig() { api->removeLoginInfoJsonFile(); }

    /// Handles this reply as though the cloud had just sent it.
    void receive(SELECT_CMD_TYPE kind, const QVariantMap &reply) const
    {
        controller->getHttpsSelect()->getRecvList()->insert(kind, reply);
        controller->commandHandler(kind);
    }

    [[nodiscard]] bool signIn(Sandbox::World &world) const
    {
        receive(SELECT_CMD_TYPE_LOGIN, world.cloud().grantSession(world.account().email).toVariantMap());
        return printersAreHeard(world);
    }

    QWidget host;
    Sandbox::User user{host};
    std::unique_ptr<QNetworkObject> controller = std::make_unique<QNetworkObject>();
    const QSharedPointer<LoginApi> api = controller->getLoginApi();
    MainWindow *const window = controller->getMainwindow();
};

} // namespace Testing
