#pragma once

#include <QString>

/// The installers in the update directory, which also holds the login file, the log and files of the host's.
namespace Installers {

/// Deletes every partial download, and every installer that is older than this version. Pauses after each.
void removeOutdated(const QString &directory, const QString &offeredVersion);

/// Whether the directory holds an installer of any version.
bool anyIn(const QString &directory);

} // namespace Installers
