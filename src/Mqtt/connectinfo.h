#pragma once

#include <QMetaType>
#include <QString>

/// The parameters of one connection to the broker.
struct ConnectInfo
{
    QString hostName;
    int port = 0; ///< only its low 16 bits count
    QString usrName;
    QString password;
    QString clientId;
    QString sslCerts; ///< the CA certificate file, relative to the application's directory
};

/// The same, with a keep-alive of the caller's choice.
struct MqttParam
{
    QString hostName;
    int port = 0;
    QString usrName;
    QString password;
    QString clientId;
    int keepAlive = 0; ///< seconds
    QString sslCerts;
};

Q_DECLARE_METATYPE(ConnectInfo)
Q_DECLARE_METATYPE(MqttParam)
