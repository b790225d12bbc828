#pragma once

#include <QByteArray>
#include <QStringList>

/// What belongs to a deployment, from "network.ini" beside the application. Every key is optional, and a
/// malformed one is logged and treated as absent. Key material without a default stays empty when absent.
struct Settings
{
    struct Hosts
    {
        QString api; ///< host, or host:port
        QString broker;
        QString secondary;
    };

    Hosts us{"api.us.example", "broker.us.example", "secondary.us.example"};
    Hosts eu{"api.eu.example", "broker.eu.example", "secondary.eu.example"};
    Hosts qa{"api.qa.example", "broker.qa.example", "secondary.qa.example"};

    QByteArray cloudPublicKey; ///< cloud/publicKey: a P-256 point, kept as its 130 hexadecimal digits
    int brokerPort = 8789;     ///< cloud/brokerPort
    QStringList staffDomains;  ///< cloud/staffDomains

    QByteArray messagingIv; ///< messaging/iv: 16 characters

    QString loginKeyText = "7e0c9b158f2d3a6071"; ///< login/keyText
    QString accountHost = "account.example";     ///< login/accountHost: where the sign-in dialog's links lead

    QByteArray olderKeyText;   ///< olderProtocol/keyText: 24 characters
    QByteArray olderIv;        ///< olderProtocol/iv: 16 characters
    QByteArray olderBinaryKey; ///< olderProtocol/binaryKey: 32 bytes, written as 64 hexadecimal digits

    QString probeUrl = "https://www.example.com/"; ///< probe/url

    /// The application's settings, read at the first call. Safe to call from any thread.
    static const Settings &instance();

    static Settings fromFile(const QString &path);

    /// Logs that something could not be done for want of this key.
    static void reportMissing(const char *key);
};
