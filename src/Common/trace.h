#pragma once

#include "host/tlogger.h"

#include <QDebug>

#include <optional>

#define TV_LOCATION Trace::location(__FILE__, __LINE__, __func__)

/// Logs the start and the end of the enclosing operation: TV_TRACE(), or TV_TRACE(detail).
#define TV_TRACE(...) const TvUtil::TLogHelper traceScope(Trace::message(__func__, QString(__VA_ARGS__)), TV_LOCATION)

/// Writes one log line, with no blanks or quotes added: TV_LOG() << "sn:" << sn.
/// TV_LOG(Trace::Echo) writes it to Qt's debug stream as well.
#define TV_LOG(...) Trace::Line(TV_LOCATION).stream(__VA_ARGS__)

namespace Trace {

enum Destination { LogOnly, Echo };

QString location(const char *file, int line, const char *operation);
QString message(const char *operation, const QString &detail);

/// Gathers one line, and hands it to the logger at the end of the statement.
class Line
{
public:
    explicit Line(QString location);
    ~Line();
    Q_DISABLE_COPY_MOVE(Line)

    QDebug &stream(Destination destination = LogOnly);

private:
    const QString m_location;
    Destination m_destination = LogOnly;
    QString m_text;
    std::optional<QDebug> m_stream;
};

} // namespace Trace
