#pragma once

#include <QSemaphore>
#include <QString>
#include <QTemporaryDir>

#include <optional>

/// One request to send a file to a printer, from the moment it is made until its result is announced.
struct PrintStart
{
    enum class Stage { Queued, AwaitingKeys, Sending };

    QString sn;
    QString filePath;
    Stage stage = Stage::Queued;
    std::optional<QTemporaryDir> zipFolder;
};

/// Tells a job on another thread to give up, and cuts its pauses short.
class Cancellation
{
public:
    void cancel() { m_requests.release(); }
    bool isCancelled() const { return m_requests.available() > 0; }

    /// Only while no job is running.
    void reset() { m_requests.acquire(m_requests.available()); }

    /// Sleeps, unless or until cancelled.
    void pause(int milliseconds)
    {
        if (m_requests.tryAcquire(1, milliseconds))
            cancel();
    }

private:
    QSemaphore m_requests;
};

/// The names under which a printer receives a G-code file.
struct TransferNames
{
    QString zip;
    QString entry;
};

TransferNames transferNames(const QString &filePath);

/// The name, without its folder, of the zip that a transfer's closing message mentions; empty if there is none.
QString zipNameIn(const QString &message);
