/*
 * Builds log lines: a temporary Line collects streamed text and sends it off in its destructor, at
 * the end of the statement.
 */
#include "Common/trace.h"

namespace Trace {

QString location(const char *file, int line, const char *operation)
{
    constexpr int lineWidth = 4;
    return QStringLiteral("[%1:%2:%3]")
        .arg(TvUtil::_FlieName_(file), QString::number(line).rightJustified(lineWidth), QLatin1String(operation));
}

QString message(const char *operation, const QString &detail)
{
    return QStringLiteral("Function %1, %2").arg(QLatin1String(operation), detail);
}

Line::Line(QString location)
    : m_location(std::move(location))
{
}

Line::~Line()
{
    // Destroying the stream first flushes what it has buffered into m_text, which is read next.
    m_stream.reset();
    TvUtil::TLogger::instance()->debug(m_text, m_location);
    if (m_destination == Echo)
        qDebug().noquote() << m_text;
}

QDebug &Line::stream(Destination destination)
{
    m_destination = destination;
    return m_stream.emplace(&m_text).nospace().noquote();
}

} // namespace Trace
