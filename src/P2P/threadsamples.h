#pragma once

// The two ways in which the transfer code uses a thread, with the work left out.

#include <QThread>

/// A thread with a body of its own.
class QWorkThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;

signals:
    void resultReady(const QString &s);

protected:
    void run() override;
};

/// An object that works on whichever thread it is moved to.
class Worker : public QObject
{
    Q_OBJECT

public slots:
    void doWork(const QString &parameter);

signals:
    void resultReady(const QString &result);
};

/// Keeps a Worker on a thread, for as long as it lives.
class Controller : public QObject
{
    Q_OBJECT

public:
    Controller();
    ~Controller() override;

public slots:
    void handleResults(const QString & /*result*/) {}

signals:
    /// Emit it to make the worker work.
    void operate(const QString &parameter);

private:
    QThread m_thread;
};

class QPrintInformation : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
