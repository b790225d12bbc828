#pragma once

#include <QUrl>

/// Whether this is an http or https address. Nothing else that comes from outside may be fetched or opened: another
/// scheme could read from the user's disk, or start whichever program handles it.
inline bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "https" || url.scheme() == "http");
}
