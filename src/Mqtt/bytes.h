/*
 * Lends an array's bytes as uint8_t pointers, or copies raw bytes into a new array.
 */
#pragma once

#include <QByteArray>

#include <cstdint>

// Between QByteArray and the pointers of the frame and cipher routines.

inline const uint8_t *bytesOf(const QByteArray &array)
{
    return reinterpret_cast<const uint8_t *>(array.constData());
}

// data() first detaches a shared array, so its other copies keep their bytes.
inline uint8_t *writableBytesOf(QByteArray &array)
{
    return reinterpret_cast<uint8_t *>(array.data());
}

inline QByteArray arrayOf(const uint8_t *data, int length)
{
    return {reinterpret_cast<const char *>(data), qMax(length, 0)};
}

inline QByteArray upToFirstNul(const QByteArray &array)
{
    return array.left(int(qstrnlen(array.constData(), array.size())));
}
