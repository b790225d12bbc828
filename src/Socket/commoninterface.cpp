#include "Socket/commoninterface.h"

CommonInterface::CommonInterface(QObject *parent)
    : CommonInterfaceSource(parent)
{
}

void CommonInterface::sendMsg(const QString &msg)
{
    emit sigMessage(msg);
}

void CommonInterface::onMessage(QString msg)
{
    emit sigReceiveMsg(msg);
}
