#pragma once

#include <QString>

/// Writes a zip whose one entry holds the file at sourcePath. Returns false, and leaves no partial zip,
/// unless the source was read to its end and the zip written in full.
[[nodiscard]] bool zipFile(const QString &sourcePath, const QString &zipPath, const QString &entryName);
