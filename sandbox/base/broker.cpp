/*
 * Runs Mosquitto as a child process, with its passwords, configuration and log in a temporary
 * folder. start() writes the password file, then launches the broker up to five times, until its
 * log says that it is running. The port that worked is kept, and later starts use it alone.
 */
#include "sandbox/base/broker.h"

#include "sandbox/base/certificates.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

#include <csignal>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace Sandbox {

namespace {

constexpr int startTimeout = 30'000;
constexpr int pollInterval = 10;
constexpr int portAttempts = 5;

// "user root" only matters to a broker started as root, which would otherwise drop to a user of its own and lose
// access to the private folders.
constexpr char configuration[] = R"(user root
listener %1 127.0.0.1
cafile %2
certfile %3
keyfile %4
password_file %5
allow_anonymous false
set_tcp_nodelay true
log_dest stderr
log_type error
log_type warning
log_type notice
log_type information
log_type subscribe
)";

class DependentProcess : public QProcess
{
protected:
    // Runs in the child between fork and exec. The setting survives the exec, so the kernel kills
    // the broker when the thread that forked it ends.
    void setupChildProcess() override
    {
#ifdef Q_OS_LINUX
        prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    }
};

QString findProgram(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin"}) : onPath;
}

bool write(const QString &path, const QString &text)
{
    QFile file(path);
    // The flush brings out errors that buffering would hide from the result.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.flush();
}

} // namespace

quint16 freePort()
{
    QTcpServer server;
    // The system picks the port, and the server frees it again on return. 0 means failure.
    return server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0;
}

Broker::Broker(const Certificates &certificates, Passwords passwords)
    : m_certificates(certificates)
    , m_passwords(std::move(passwords))
{
}

Broker::~Broker()
{
    stop();
}

bool Broker::start()
{
    if (!writePasswords())
        return false;

    // Another process can take a free port before the broker does.
    for (int attempt = 0; attempt < portAttempts; ++attempt) {
        const quint16 port = m_port ? m_port : freePort();
        if (launch(port)) {
            m_port = port;
            return true;
        }
    }
    stop();
    qWarning().noquote() << "The broker did not start:" << log();
    return false;
}

void Broker::stop()
{
    if (!m_process)
        return;
    m_process->kill();
    // Waits for the child's end, so that its port is free before a relaunch.
    m_process->waitForFinished();
    m_process.reset();
}

QString Broker::log() const
{
    QFile file(m_folder.filePath("log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool Broker::writePasswords() const
{
    QString lines;
    for (auto user = m_passwords.begin(); user != m_passwords.end(); ++user)
        lines += user.key() + ':' + user.value() + '\n';

    const QString path = m_folder.filePath("passwords");
    // Hashes the plain "user:password" lines in place. A program that cannot be run gives a
    // negative code, which also counts as failure.
    return write(path, lines) && QProcess::execute(findProgram("mosquitto_passwd"), {"-U", path}) == 0;
}

bool Broker::launch(quint16 port)
{
    stop();
    const QString path = m_folder.filePath("mosquitto.conf");
    // One arg() call fills in all five values at once, so a "%1" inside a path is not replaced.
    if (!write(path, QString(configuration)
                         .arg(QString::number(port), m_certificates.caFile(), m_certificates.certificateFile(),
                              m_certificates.keyFile(), m_folder.filePath("passwords"))))
        return false;

    m_process = std::make_unique<DependentProcess>();
    // Each launch truncates the log, so an earlier run's " running" cannot end the wait below.
    m_process->setStandardErrorFile(m_folder.filePath("log"));
    m_process->start(findProgram("mosquitto"), {"-c", path});
    if (!m_process->waitForStarted())
        return false;

    const QDeadlineTimer deadline(startTimeout);
    while (!log().contains(" running\n")) {
        // Serves as the pause between looks at the log, and notices at once when the broker exits,
        // for example because its port is taken.
        if (m_process->waitForFinished(pollInterval) || deadline.hasExpired())
            return false;
    }
    return true;
}

} // namespace Sandbox
