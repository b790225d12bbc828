#pragma once

#include <QString>

#include <cstdio>

/// "ERROR_PPCS_TIME_OUT" for -3, and so on.
QString linkResultName(int code);

/// The helpers that each sending class offers, by deriving from this one. They keep no state.
class TransferUtilities
{
public:
    /// 32 lower-case hexadecimal digits, or a null text if the file cannot be read.
    static QString fileMd5(const QString &path);

    /// The stream's size, or -1 if it is null. Its position stays where it is.
    static qint64 fsize(FILE *stream);

    /// Milliseconds since the epoch, by the wall clock.
    static qint64 getTickCount();

    static void mSleep(int milliseconds);

    /// linkResultName(), which it also logs.
    static QString getP2PErrorCodeInfo(int code);
};
