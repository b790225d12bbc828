#pragma once

#include <QFile>
#include <QMutex>
#include <QString>

namespace TvUtil {

/// The application's log, "tvSlicer.log" in its data directory. Safe to call from any thread.
class TLogger
{
public:
    /// When the file outgrows this, its older half is dropped.
    static constexpr qint64 maxFileSize = 8 * 1024 * 1024;

    static TLogger *instance();

    void debug(const QString &message, const QString &location);

    /// The directory of the log file.
    QString getLogPath() const;

private:
    TLogger();

    void dropOlderHalf();

    const QString m_directory;
    QMutex m_mutex;
    QFile m_file;
    qint64 m_size = 0;
};

/// Logs the start and the end of a scope.
class TLogHelper
{
public:
    TLogHelper(QString message, QString location);
    ~TLogHelper();
    Q_DISABLE_COPY_MOVE(TLogHelper)

private:
    const QString m_message;
    const QString m_location;
};

/// A source file's name without its directory.
QString _FlieName_(const char *path); // NOLINT(bugprone-reserved-identifier): the host's name

} // namespace TvUtil
