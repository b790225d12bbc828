/*
 * Gives the tests their file helpers and their common main. run() sets up private folders and an
 * offscreen environment, then creates the application and last the test, since each step relies on
 * the one before.
 */
#include "tests/support/testing.h"

#include "host/tlogger.h"
#include "sandbox/base/privatehome.h"

#include <QApplication>
#include <QDir>

namespace Testing {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeFile(const QString &path, const QByteArray &content)
{
    QFileInfo(path).dir().mkpath(".");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        qFatal("Cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
    return path;
}

QString besideApplication(const QString &name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}

QString logText()
{
    return QString::fromUtf8(readFile(TvUtil::TLogger::instance()->getLogPath() + "/tvSlicer.log"));
}

int run(int argc, char *argv[], const std::function<std::unique_ptr<QObject>()> &makeTest)
{
    const Sandbox::PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", qgetenv("TMPDIR"));
    // A runtime folder is expected to be open to its owner alone.
    QFile::setPermissions(QDir::tempPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("LC_ALL", "C.UTF-8");

    const QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Sandbox");
    QApplication::setQuitOnLastWindowClosed(false);

    // The test is made only now, so that its members may be widgets.
    const int failures = QTest::qExec(makeTest().get(), argc, argv);
    // No event loop is left to carry out deleteLater(), so pending deletions are done here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failures;
}

} // namespace Testing
