#include "host/tlogger.h"

#include <QDir>
#include <QStandardPaths>

#include <chrono>
#include <cstring>
#include <ctime>

namespace TvUtil {

namespace {

constexpr int maxMessageLength = 256 * 1024;

// QDateTime looks the time zone up again on every call, which would cost more than the rest of a line.
QByteArray timestamp()
{
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = now / 1000;
    std::tm local{};
    localtime_r(&seconds, &local);

    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%F %T.", &local);
    return QByteArray(text, int(length)) + QByteArray::number(int(now % 1000)).rightJustified(3, '0');
}

} // namespace

TLogger *TLogger::instance()
{
    // Never destroyed: other libraries' static destructors may still log.
    static auto *const logger = new TLogger;
    return logger;
}

TLogger::TLogger()
    : m_directory(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
    , m_file(m_directory + "/tvSlicer.log")
{
    QDir().mkpath(m_directory);
    // Unbuffered, so that the last lines before a crash are on disk, and in an upload.
    if (m_file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        m_size = m_file.size();
}

void TLogger::debug(const QString &message, const QString &location)
{
    const QByteArray line =
        timestamp() + ' ' + location.toUtf8() + ' ' + message.leftRef(maxMessageLength).toUtf8() + '\n';

    const QMutexLocker lock(&m_mutex);
    if (!m_file.isOpen())
        return;
    if (m_size + line.size() > maxFileSize)
        dropOlderHalf();
    m_size += qMax<qint64>(m_file.write(line), 0);
}

QString TLogger::getLogPath() const
{
    return m_directory;
}

void TLogger::dropOlderHalf()
{
    m_file.seek(qMax<qint64>(m_file.size() - maxFileSize / 2, 0));
    QByteArray newer = m_file.read(maxFileSize / 2);
    newer.remove(0, newer.indexOf('\n') + 1);

    m_file.resize(0);
    m_file.seek(0);
    m_size = qMax<qint64>(m_file.write(newer), 0);
}

TLogHelper::TLogHelper(QString message, QString location)
    : m_message(std::move(message))
    , m_location(std::move(location))
{
    TLogger::instance()->debug("> " + m_message, m_location);
}

TLogHelper::~TLogHelper()
{
    TLogger::instance()->debug("< " + m_message, m_location);
}

QString _FlieName_(const char *path) // NOLINT(bugprone-reserved-identifier)
{
    const char *slash = std::strrchr(path, '/');
    return QString::fromUtf8(slash ? slash + 1 : path);
}

} // namespace TvUtil
