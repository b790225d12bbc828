#pragma once

#include <QTemporaryDir>

namespace Sandbox {

/// Moves everything that the process keeps on disk into a folder that lasts as long as this object: the
/// application's directory, its data directory, its settings and its temporary files. Runs therefore neither
/// meet each other nor touch the user's own files. It also keeps the process from using the user's proxy.
/// Make it before the application object.
class PrivateHome
{
public:
    PrivateHome();

private:
    QString makeFolder(const QString &name) const;

    QTemporaryDir m_root;
};

} // namespace Sandbox
