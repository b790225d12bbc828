// A network application for the watchdog to watch. It notes its id in "started", and answers heartbeats unless
// "silent" holds that id or "all". Both files are in the temporary folder.

#include "tests/Socket/networkside.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <unistd.h>

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    const QByteArray id = QByteArray::number(QCoreApplication::applicationPid());

    NetworkSide network;
    QObject::connect(&network.source, &CommonInterface::sigReceiveMsg, [&](const QString &text) {
        QFile silent(QDir::temp().filePath("silent"));
        const QByteArray silenced = silent.open(QIODevice::ReadOnly) ? silent.readAll() : QByteArray();
        if (text.startsWith("SOCKET_CMD_HEARTBEAT,") && silenced != id && silenced != "all")
            network.source.sendMsg(text + ",0");
    });

    QFile started(QDir::temp().filePath("started"));
    if (!started.open(QIODevice::Append) || started.write(id + ' ') < 0 || !started.flush())
        return 1;

    // It must not outlive a test that crashes.
    QTimer orphanCheck;
    orphanCheck.callOnTimeout([parent = ::getppid()] {
        if (::getppid() != parent)
            QCoreApplication::quit();
    });
    orphanCheck.start(std::chrono::seconds(1));
    return QCoreApplication::exec();
}
