/*
 * Clears old update files out of a directory and tells whether an installer is left there. Files
 * are recognised by name alone, so other files in the same directory are passed over. The version
 * is cut out of the name and compared with the offered one.
 */
#include "Network/installers.h"

#include "Common/trace.h"
#include "Network/versionorder.h"

#include <QDir>
#include <QThread>

#include <algorithm>

namespace {

constexpr char marker[] = ".Kestrafab_V";
constexpr char extension[] = ".dmg";
constexpr int removalPause = 1000;

QStringList fileNames(const QString &directory)
{
    return QDir(directory).entryList(QDir::Files, QDir::Unsorted);
}

bool isInstaller(const QString &name)
{
    return name.contains(marker) && name.endsWith(extension, Qt::CaseInsensitive);
}

// Never true together with isInstaller(), since a name cannot end in both ".dmg" and ".dmg_temp".
bool isPartialDownload(const QString &name)
{
    return name.contains(marker) && name.contains(extension) && name.endsWith(".dmg_temp", Qt::CaseInsensitive);
}

// Expects a name that holds the marker. For "a.Kestrafab_V1.2.3.dmg" the marker is at 1 and 12
// long, so start is 13, end is 18 and the result is "1.2.3".
QString versionOf(const QString &installer)
{
    const int start = installer.indexOf(marker) + int(qstrlen(marker));
    const int end = installer.indexOf(extension);
    return end < start ? installer.mid(start) : installer.mid(start, end - start);
}

bool isOlder(const QString &installer, const QString &offeredVersion)
{
    const QString version = versionOf(installer);
    qDebug() << "List Version: " << version;
    TV_LOG() << "versionCompare: server version: " << offeredVersion << "  dir ListVersion:" << version;
    // The offered version comes first, so NewerVersion means that the offer is newer. An installer
    // of the same version is kept.
    return compareVersions(offeredVersion, version) == NewerVersion;
}

} // namespace

namespace Installers {

void removeOutdated(const QString &directory, const QString &offeredVersion)
{
    const QStringList names = fileNames(directory);
    qDebug() << "Download List1: " << names;
    TV_LOG() << "sVersion: " << offeredVersion;

    for (const QString &name : names) {
        const QString path = directory + '/' + name;
        // isInstaller() must come first, as versionOf() relies on the marker. An installer that is
        // not older falls through to the second test, which skips it.
        if (isInstaller(name) && isOlder(name, offeredVersion))
            TV_LOG() << "    remove: " << path;
        else if (!isPartialDownload(name))
            continue;
        QFile::remove(path);
        // Blocks the calling thread for a second per matching file, so three files take three
        // seconds.
        QThread::msleep(removalPause);
    }
}

bool anyIn(const QString &directory)
{
    const QStringList names = fileNames(directory);
    qDebug() << "Download List2: " << names;
    return std::any_of(names.begin(), names.end(), isInstaller);
}

} // namespace Installers
