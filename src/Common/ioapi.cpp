/*
 * Reads, writes, copies and lists files through Qt's file classes. The two tree walks call
 * themselves for each subdirectory and hand down their own copy of the real paths above it. A link
 * back up the tree is thereby noticed, while a directory reached through two separate branches is
 * still visited in both.
 */
#include "Common/ioapi.h"

#include <QDir>
#include <QTextStream>

namespace {

QString realPath(const QString &path)
{
    // The result is empty for a path that does not exist.
    return QFileInfo(path).canonicalFilePath();
}

bool copyFile(const QString &source, const QString &target, bool replace)
{
    // Through a link the two can be one file, which making room for the copy would destroy.
    if (realPath(source) == realPath(target))
        return false;
    // QFile::copy() does not overwrite, so without replace an existing target is a failure, which
    // also ends a tree copy.
    if (replace)
        QFile::remove(target);
    return QFile::copy(source, target);
}

// In both walks, `above` holds the real paths of the directories on the way down to this one.
bool copyTree(const QString &fromDir, const QString &toDir, bool replace, QStringList above)
{
    // Made before the check below, because a directory that does not exist has no real path to
    // compare.
    QDir().mkpath(toDir);
    const QString source = realPath(fromDir);
    // A source that does not exist counts as an empty one: the target directory is made and
    // nothing else.
    if (source.isEmpty())
        return true;
    // The added slashes compare whole names: a target /a/bc is not inside /a/b, but /a/b/c and
    // /a/b itself are.
    if (above.contains(source) || (realPath(toDir) + '/').startsWith(source + '/'))
        return false;
    above.append(source);

    for (const QFileInfo &entry : QDir(fromDir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = QDir(toDir).filePath(entry.fileName());
        const bool copied = entry.isDir() ? copyTree(entry.filePath(), target, replace, above)
                                          : copyFile(entry.filePath(), target, replace);
        if (!copied)
            return false;
    }
    return true;
}

QFileInfoList filesIn(const QString &dir, const QStringList &nameFilters)
{
    return QDir(dir).entryInfoList(nameFilters, QDir::Files | QDir::Readable, QDir::Name);
}

QFileInfoList filesInTree(const QString &dir, const QStringList &nameFilters, QStringList above)
{
    if (above.contains(realPath(dir)))
        return {};
    above.append(realPath(dir));

    QFileInfoList files = filesIn(dir, nameFilters);
    for (const QFileInfo &subdirectory : QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        files += filesInTree(subdirectory.filePath(), nameFilters, above);
    return files;
}

} // namespace

namespace TvUtil {

QString IoApi::readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QTextStream(&file).readAll() : QString();
}

QStringList IoApi::getLines(const QString &path)
{
    QString text = readAll(path);
    QTextStream stream(&text);
    QStringList lines;
    // A line end at the end of the text adds no empty line: "a\nb\n" gives two lines.
    while (!stream.atEnd())
        lines.append(stream.readLine());
    return lines;
}

bool IoApi::write(const QString &path, const QString &text, QIODevice::OpenModeFlag mode)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    // flush() passes on what Qt still buffers, so that a full disk, for example, shows in the
    // result.
    return file.open(mode) && file.write(bytes) == bytes.size() && file.flush();
}

bool IoApi::append(const QString &path, const QString &text)
{
    return write(path, text, QIODevice::Append);
}

bool IoApi::touch(const QString &path)
{
    // Whatever exists at the path, even a directory, counts as success and is left unchanged.
    return QFileInfo::exists(path) || write(path, {});
}

bool IoApi::copyDir(const QString &fromDir, const QString &toDir, bool coverFileIfExist)
{
    return copyTree(fromDir, toDir, coverFileIfExist, {});
}

QFileInfoList IoApi::getFiles(const QString &dir, const QStringList &nameFilters, SearchOption option)
{
    switch (option) {
    case TopLevelOnly:
        return filesIn(dir, nameFilters);
    case Recursive:
        return filesInTree(dir, nameFilters, {});
    }
    return {};
}

} // namespace TvUtil
