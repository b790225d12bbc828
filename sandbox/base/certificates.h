#pragma once

#include <QTemporaryDir>

namespace Sandbox {

/// A new certificate authority and one server certificate signed by it, as PEM files in a private folder that lasts
/// as long as this object.
class Certificates
{
public:
    /// The names for which the server certificate is good, in the notation of its alternative names.
    explicit Certificates(const QByteArray &serverNames = "DNS:localhost,IP:127.0.0.1");

    QString caFile() const { return m_folder.filePath("ca.crt"); }
    QString certificateFile() const { return m_folder.filePath("server.crt"); }
    QString keyFile() const { return m_folder.filePath("server.key"); }

    /// Adds the authority to this process's default TLS configuration.
    void trust() const;

private:
    QTemporaryDir m_folder;
};

} // namespace Sandbox
