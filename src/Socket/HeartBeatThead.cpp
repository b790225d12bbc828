/*
 * Watches a separate network process by sending it heartbeats over a channel and counting those
 * that were not answered. HeartBeatWork runs as a chain of single-shot timers: probe() leads to
 * beat(), directly or through startApplication(), and beat() schedules the next probe().
 * HeartBeatThread sends from a plain loop instead. In both, an answer resets the count that
 * isAlive() judges by.
 */
#include "Socket/HeartBeatThead.h"

#include "Common/socketcommands.h"
#include "Common/trace.h"
#include "Socket/QMainSocket2.h"
#include "Socket/processlist.h"
#include "Socket/textcommand.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

namespace {

constexpr char bundleName[] = "KestrafabNetWork.app";
constexpr int cyclePause = 3000;
constexpr int startPause = 1000;
constexpr int flushPause = 100;
constexpr int maxUnanswered = 5;

QString bundlePath()
{
    return QCoreApplication::applicationDirPath() + "/Network/" + bundleName;
}

void launch(QProcess *process)
{
#ifdef Q_OS_MACOS
    // "open" hands the bundle to the system and exits, so the QProcess does not stand for the
    // application itself here.
    process->start("open", {bundlePath()});
#else
    // Nothing reads the application's output, which would otherwise pile up here.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(bundlePath() + "/Contents/MacOS/KestrafabNetWork", QStringList());
#endif
}

bool isAlive(const QString &name, int unanswered, bool hasAnswered)
{
    if (!ProcessList::mentions(name))
        return false;

    // With a beat every three seconds, the fifth unanswered one goes out 12 seconds after the
    // first, and the probe at 15 seconds finds the process overdue. One that has not answered
    // since its start is reported as not alive but is not killed.
    const bool overdue = unanswered >= maxUnanswered;
    if (overdue && hasAnswered) {
        const bool killed = ProcessList::killAllInside(bundlePath());
        TV_LOG() << "Network is zombie process. Kill: " << killed;
    }
    return !overdue;
}

bool isUsable(const QSharedPointer<QMainSocket2> &channel)
{
    return channel && channel->getState() == QRemoteObjectReplica::Valid;
}

void sendHeartBeat(QMainSocket2 &channel, int count)
{
    const QString text = TextCommand::compose(SOCKET_CMD_HEARTBEAT, QDateTime::currentSecsSinceEpoch());
    emit channel.sigSendMsg(text);
    TV_LOG() << text << "  Count:" << count;
}

void logFeedback(int count)
{
    TV_LOG() << "HeartBeat Feedback  Count:" << count;
}

void logProcessError(QProcess::ProcessError error)
{
    qDebug() << "Process error: " << error;
}

} // namespace

HeartBeatWork::HeartBeatWork(QObject *) {}

void HeartBeatWork::init() {}

void HeartBeatWork::stopTimer() {}

void HeartBeatWork::doWork()
{
    // The channel is made here and not in the constructor, so that it belongs to the thread that
    // runs doWork().
    m_mainSocket.reset(new QMainSocket2(this));
    connect(m_mainSocket.data(), &QMainSocket2::heartBeatFeedbackSignal, this, &HeartBeatWork::heartBeatFeedbackSlot,
            Qt::QueuedConnection);
    probe();
}

void HeartBeatWork::probe()
{
    if (processIsRun(bundleName))
        beat();
    else
        after(startPause, &HeartBeatWork::startApplication);
}

void HeartBeatWork::startApplication()
{
    // An earlier QProcess remains a child of the worker. Destroying a QProcess kills its process
    // if that is still running.
    m_process = new QProcess(this);
    connect(m_process, &QProcess::errorOccurred, this, &HeartBeatWork::processErrorOccurred);
    launch(m_process);
    // The new process starts with a clean count. With the old count of 5 kept, the next probe
    // would find it overdue at once.
    m_feedbackReceived = false;
    m_heartBeatCount = 0;
    TV_LOG() << "start: " << (QStringList(m_process->program()) + m_process->arguments()).join(' ');
    beat();
}

void HeartBeatWork::beat()
{
    // Nothing is counted while the channel is unusable, so a process that is not connected yet
    // does not become overdue.
    if (isUsable(m_mainSocket))
        sendHeartBeat(*m_mainSocket, ++m_heartBeatCount);
    after(cyclePause, &HeartBeatWork::probe);
}

void HeartBeatWork::after(int pause, void (HeartBeatWork::*step)())
{
    // The step goes with the channel, so that a second doWork() replaces the cycle and does not add one.
    QTimer::singleShot(pause, m_mainSocket.data(), [this, step] { (this->*step)(); });
}

bool HeartBeatWork::processIsRun(const QString &name)
{
    return isAlive(name, m_heartBeatCount, m_feedbackReceived);
}

void HeartBeatWork::heartBeatFeedbackSlot()
{
    m_heartBeatCount = 0;
    m_feedbackReceived = true;
    logFeedback(m_heartBeatCount);
}

void HeartBeatWork::processErrorOccurred(QProcess::ProcessError error)
{
    logProcessError(error);
}

HeartBeatThread::HeartBeatThread(QObject *parent)
    : QThread(parent)
{
}

HeartBeatThread::~HeartBeatThread()
{
    if (m_mainSocket)
        m_mainSocket->closeNetworkProcess(QDateTime::currentSecsSinceEpoch());
    // run() has no event loop and looks at this request only between its pauses, so wait() can
    // block for up to three seconds. It must finish before the members that run() uses are
    // destroyed.
    requestInterruption();
    quit();
    wait();
    // A text leaves only when the event loop runs, and would otherwise be destroyed with the channel.
    if (isUsable(m_mainSocket))
        QMainSocket2::msleep(flushPause);
}

void HeartBeatThread::setChannel(const QSharedPointer<QMainSocket2> &channel)
{
    m_mainSocket = channel;
    // The slot runs in the thread that this object lives in, while run() counts in its own. The
    // count and the flag are atomic for that reason.
    connect(channel.data(), &QMainSocket2::heartBeatFeedbackSignal, this, &HeartBeatThread::heartBeatFeedbackSlot,
            Qt::QueuedConnection);
}

void HeartBeatThread::run()
{
    while (!isInterruptionRequested()) {
        if (isUsable(m_mainSocket))
            sendHeartBeat(*m_mainSocket, ++m_heartBeatCount);
        msleep(cyclePause);
    }
}

// This class starts no process, so acting on a false result is up to the caller.
bool HeartBeatThread::processIsRun(const QString &name)
{
    return isAlive(name, m_heartBeatCount, m_feedbackReceived);
}

void HeartBeatThread::heartBeatFeedbackSlot()
{
    m_heartBeatCount = 0;
    m_feedbackReceived = true;
    logFeedback(m_heartBeatCount);
}

void HeartBeatThread::processErrorOccurred(QProcess::ProcessError error)
{
    logProcessError(error);
}
