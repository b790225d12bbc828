#pragma once

#include "Socket/commoninterface.h"

#include <QRemoteObjectHost>

/// The network application's host of the command channel. Its socket lies in the process's own temporary folder.
struct NetworkSide
{
    NetworkSide()
    {
        QObject::connect(&source, &CommonInterface::sigReceiveMsg, [this](const QString &text) { received << text; });
        if (!host.enableRemoting(&source, CommonInterface::sourceName))
            qFatal("Cannot offer the command channel");
    }

    QStringList received;
    CommonInterface source;
    QRemoteObjectHost host{QUrl(CommonInterface::address)};
};
