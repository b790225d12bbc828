#include "sandbox/base/privatehome.h"

#include <QDir>
#include <private/qcoreapplication_p.h>

namespace Sandbox {

// The name is short because local sockets are made below it, and their paths are limited to about 100 bytes.
PrivateHome::PrivateHome()
    : m_root(QDir::tempPath() + "/tv-XXXXXX")
{
    if (!m_root.isValid())
        qFatal("Cannot make a temporary folder: %s", qPrintable(m_root.errorString()));

    qputenv("XDG_DATA_HOME", QFile::encodeName(makeFolder("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(makeFolder("config")));
    qputenv("TMPDIR", QFile::encodeName(makeFolder("tmp")));
    // A desktop's own is left alone: the way to its display can lie there.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_root.path()));
    QCoreApplicationPrivate::setApplicationFilePath(makeFolder("app") + "/slicer");

    // Every peer is on loopback, out of a proxy's reach. The MQTT library does not read no_proxy.
    qputenv("no_proxy", "*");
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
}

QString PrivateHome::makeFolder(const QString &name) const
{
    QDir(m_root.path()).mkdir(name);
    return m_root.filePath(name);
}

} // namespace Sandbox

// Read by the leak sanitizer. Qt's offscreen platform never frees its screen, nor fontconfig its caches.
// Paho loses the few bytes of any packet that is under way when its client is destroyed.
extern "C" Q_DECL_EXPORT const char *__lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libqoffscreen.so\nleak:libfontconfig.so\nleak:libpaho-mqtt3as.so\n";
}
