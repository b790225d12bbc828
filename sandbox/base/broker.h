#pragma once

#include <QMap>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace Sandbox {

class Certificates;

/// A loopback port on which nothing listens at the moment.
quint16 freePort();

/// A real Mosquitto on a free loopback port, with TLS and a password file. It ends with this object, or with the
/// thread that started it should that be killed.
class Broker
{
public:
    using Passwords = QMap<QString, QString>; ///< by user name

    /// The certificates outlive the broker.
    Broker(const Certificates &certificates, Passwords passwords);
    ~Broker();

    /// Returns when the broker listens. After a stop() it comes back on the same port.
    [[nodiscard]] bool start();
    void stop();

    static QString host() { return QStringLiteral("localhost"); }
    quint16 port() const { return m_port; }

    /// What the broker has logged since its start: connections, subscriptions and errors.
    QString log() const;

private:
    bool writePasswords() const;
    bool launch(quint16 port);

    const Certificates &m_certificates;
    const Passwords m_passwords;
    QTemporaryDir m_folder;
    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_process;
};

} // namespace Sandbox
