#pragma once

#include <QMetaEnum>
#include <QNetworkReply>

/// The error's name and a full stop, for the log. Empty for NoError, and for a value that has no name.
inline QString networkErrorName(QNetworkReply::NetworkError error)
{
    const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return name && error != QNetworkReply::NoError ? QString::fromLatin1(name) + '.' : QString();
}
