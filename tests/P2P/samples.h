#pragma once

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QVector>

namespace Testing {

/// Bytes that do not compress, and are the same each time for one size.
inline QByteArray noise(int size)
{
    QVector<quint32> words(size / int(sizeof(quint32)) + 1);
    QRandomGenerator(size).fillRange(words.data(), words.size());
    return {reinterpret_cast<const char *>(words.constData()), size};
}

/// One argument of every emission, with blanks between them.
inline QString column(const QSignalSpy &spy, int argument)
{
    QStringList values;
    for (const QList<QVariant> &emission : spy)
        values << emission[argument].toString();
    return values.join(' ');
}

} // namespace Testing
