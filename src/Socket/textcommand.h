#pragma once

#include <QStringList>

/// One text of the command channel: a name, then each argument after a comma. Nothing is escaped, so a comma
/// inside an argument splits it.
class TextCommand
{
public:
    /// The result that an answer carries.
    enum Result : int { Failure = -1, Success = 0 };

    explicit TextCommand(const QString &text)
        : m_parts(text.split(','))
    {
    }

    /// The text of these parts, which may be texts and whole numbers.
    template <typename... Parts>
    static QString compose(const Parts &...parts)
    {
        return QStringList{textOf(parts)...}.join(',');
    }

    /// The number of parts, the name included.
    int size() const { return m_parts.size(); }
    QString name() const { return m_parts.first(); }
    QString text(int part) const { return m_parts.value(part); }

    /// The part as a number; 0 if it is none, or does not fit.
    int number(int part) const { return text(part).toInt(); }

    QString toString() const { return m_parts.join(','); }

    /// The usual answer: the command itself, and Success.
    QString answer() const { return compose(toString(), int(Success)); }

private:
    template <typename Part>
    static QString textOf(const Part &part)
    {
        return QStringLiteral("%1").arg(part);
    }

    QStringList m_parts;
};
