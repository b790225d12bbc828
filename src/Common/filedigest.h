#pragma once

#include <QString>

/// The file's MD5 as 32 lower-case hexadecimal digits, or a null text if it cannot be read to its end.
/// The file is hashed in pieces.
QString md5OfFile(const QString &path);
