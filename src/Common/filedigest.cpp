/*
 * Hashes a file with MD5, and lets a read error discard the digest of the part already read.
 */
#include "Common/filedigest.h"

#include <QCryptographicHash>
#include <QFile>

QString md5OfFile(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file) || file.error() != QFile::NoError)
        return {};
    return QString::fromLatin1(hash.result().toHex());
}
