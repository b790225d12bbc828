#pragma once

#include <QFileInfoList>
#include <QStringList>

namespace TvUtil {

/// Text files and directory trees. A failure shows only in the result: an empty text or list, or false.
class IoApi
{
public:
    enum SearchOption : int { TopLevelOnly = 0, Recursive = 1 };

    static QString readAll(const QString &path);

    /// The file's lines, without their line ends.
    static QStringList getLines(const QString &path);

    /// Writes the text as UTF-8. True only if all of it was written.
    static bool write(const QString &path, const QString &text, QIODevice::OpenModeFlag mode = QIODevice::WriteOnly);
    static bool append(const QString &path, const QString &text);

    /// Creates an empty file, unless the path exists.
    static bool touch(const QString &path);

    /// Copies a tree without its hidden entries. Stops at the first failure, and leaves what was copied. A copy into
    /// the source itself, and a cycle of symbolic links, are failures.
    static bool copyDir(const QString &fromDir, const QString &toDir, bool coverFileIfExist);

    /// The readable files that match a pattern: a directory's own by name, then those of its subdirectories.
    /// A symbolic link that leads back up the tree is not followed.
    static QFileInfoList getFiles(const QString &dir, const QStringList &nameFilters, SearchOption option);
};

} // namespace TvUtil
