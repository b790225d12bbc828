#pragma once

#include <QMap>
#include <QUuid>
#include <QVariant>

/// One message between the host and a plugin. The names and keys are those of TvConst.
struct PluginMessageData
{
    QString from;
    QString dest;
    QString msg;
    QString uuid = QUuid::createUuid().toString();
    QMap<QString, QVariant> map;
    QObject *object = nullptr; ///< not owned
};

Q_DECLARE_METATYPE(PluginMessageData)
