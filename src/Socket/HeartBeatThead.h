#pragma once

#include <QProcess>
#include <QSharedPointer>
#include <QThread>

#include <atomic>

class QMainSocket2;

/// Keeps a separate network application alive: starts it when it is missing, sends it a heartbeat every three
/// seconds, and replaces it when it has stopped answering. Meant for a thread of its own, whose event loop runs it.
class HeartBeatWork : public QObject
{
    Q_OBJECT

public:
    /// The worker takes no parent, so that it can be moved to its thread.
    explicit HeartBeatWork(QObject *parent = nullptr);

    /// Whether a process of this name exists and is not overdue with its answers. Kills the watched application if
    /// it did answer once and is overdue now.
    bool processIsRun(const QString &name);

public slots:
    /// Starts the watch, which then goes on for as long as the thread does.
    void doWork();

    // Both do nothing.
    void init();
    void stopTimer();

private slots:
    void heartBeatFeedbackSlot();
    void processErrorOccurred(QProcess::ProcessError error);

private:
    void probe();
    void startApplication();
    void beat();
    void after(int pause, void (HeartBeatWork::*step)());

    QSharedPointer<QMainSocket2> m_mainSocket;
    QProcess *m_process = nullptr;   ///< the most recent start
    int m_heartBeatCount = 0;        ///< since the last answer or start
    bool m_feedbackReceived = false; ///< since the last start
};

/// Only sends the heartbeat, and asks the network application to close when it is destroyed.
class HeartBeatThread : public QThread
{
    Q_OBJECT

public:
    explicit HeartBeatThread(QObject *parent = nullptr);
    ~HeartBeatThread() override;

    /// Call this before start(). Without a channel the thread only waits.
    void setChannel(const QSharedPointer<QMainSocket2> &channel);

    /// As HeartBeatWork::processIsRun().
    bool processIsRun(const QString &name);

protected:
    void run() override;

private slots:
    void heartBeatFeedbackSlot();
    void processErrorOccurred(QProcess::ProcessError error);

private:
    QSharedPointer<QMainSocket2> m_mainSocket;
    std::atomic<int> m_heartBeatCount = 0;
    std::atomic<bool> m_feedbackReceived = false;
};
