#include "Screens/printcontrolpage.h"

#include "Common/modaldialog.h"
#include "Common/trace.h"
#include "Control/deviceinfowidget.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr char archiveSuffix[] = "tcode";
constexpr int tarTimeout = 30'000;

QString unpackDirectoryName(const QFileInfo &archive)
{
    // tar decodes backslash escapes in a directory's name, so "\056\056" would lead out of the unpack root.
    return archive.baseName().replace('\\', '_') + QDateTime::currentDateTime().toString("yyyy_MM_dd_hh_mm_ss_zzz");
}

// A link does not count: it could show any file on the computer in place of the one that is sent.
QString lastRegularFile(const QString &directory, const QString &suffix)
{
    const QFileInfoList entries = QDir(directory).entryInfoList();
    qDebug() << " file list " << entries;

    QString found;
    for (const QFileInfo &entry : entries) {
        if (entry.isFile() && !entry.isSymLink() && entry.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
            found = entry.absoluteFilePath();
    }
    return found;
}

} // namespace

void PrintControlPage::chooseLocalFile()
{
    TV_TRACE();
    if (!m_currentDevice)
        return;
    if (!isIdle(m_currentDevice->deviceStatus)) {
        messageBox(tr("Your printer is on."));
        return;
    }

    const QPointer<PrintControlPage> alive(this);
    const QString path = askForLocalFile();
    if (!alive || path.isEmpty())
        return;

    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    TV_LOG() << "suffix: " << suffix << path;
    if (!file.exists() || (suffix != m_gcodeSuffix && suffix != archiveSuffix)) {
        reportOpenError();
        return;
    }

    TV_LOG() << "filePath: " << path;
    const QString gcodePath = suffix == m_gcodeSuffix ? path : parseCurrentPath(path);
    qDebug() << " gcode path ==" << gcodePath;
    if (gcodePath.isEmpty()) {
        reportOpenError();
        return;
    }

    // The printer gets the chosen file itself, archive or not. Only the preview needs it unpacked.
    m_deviceInfoWidget->setCurrentSelectLocalFile(path);
    m_deviceInfoWidget->setPreviewFile(file.fileName());
    openGodefile(gcodePath);
}

// QFileDialog::getOpenFileName() keeps its dialog on the stack, where it would be deleted along with this page.
QString PrintControlPage::askForLocalFile()
{
    auto *dialog = new QFileDialog(this, tr("Open"), QDir::homePath(), "file(*.Gcode *.tcode)");
    dialog->setFileMode(QFileDialog::ExistingFile);

    QString path;
    connect(dialog, &QFileDialog::fileSelected, dialog, [&path](const QString &file) { path = file; });
    runModal(dialog);
    return path;
}

void PrintControlPage::reportOpenError()
{
    messageBox(tr("File Open Error"));
    TV_LOG() << "File Open Error";
}

QString PrintControlPage::parseCurrentPath(const QString &filePath)
{
    if (m_tcodeRootDir.isEmpty())
        m_tcodeRootDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/TCode";
    if (!QDir(m_tcodeRootDir).exists() && !QDir().mkdir(m_tcodeRootDir)) {
        qDebug() << "Create path fail" << m_tcodeRootDir;
        return {};
    }

    const QString directory = m_tcodeRootDir + '/' + unpackDirectoryName(QFileInfo(filePath));
    QDir().mkdir(directory);
    return unpack(filePath, directory) ? lastRegularFile(directory, m_gcodeSuffix) : QString();
}

bool PrintControlPage::unpack(const QString &archivePath, const QString &directory)
{
    if (!m_tarProcess) {
        m_tarProcess = std::make_unique<QProcess>();
        connect(m_tarProcess.get(), &QProcess::readyReadStandardError, m_tarProcess.get(),
                &QProcess::readAllStandardError);
    }

    // Without the "./", tar would take what stands before a colon for a remote host.
    const QFileInfo archive(archivePath);
    const QStringList arguments{"-zxvf", "./" + archive.fileName(), "-C", directory};
    qDebug() << "tar fileName = " << arguments;
    m_tarProcess->setWorkingDirectory(archive.absolutePath());
    m_tarProcess->start("tar", arguments);

    if (!m_tarProcess->waitForStarted(tarTimeout) || !m_tarProcess->waitForFinished(tarTimeout)) {
        TV_LOG() << "tar: " << m_tarProcess->errorString();
        m_tarProcess->kill();
        m_tarProcess->waitForFinished(tarTimeout);
        return false;
    }
    return m_tarProcess->exitStatus() == QProcess::NormalExit && m_tarProcess->exitCode() == 0;
}

bool PrintControlPage::removeTcodeFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    QDir directory(path);
    if (!directory.exists())
        return true;

    // QDir::System brings in the links that lead nowhere.
    const QFileInfoList entries = directory.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            removeTcodeFile(entry.absoluteFilePath());
        else
            QFile::remove(entry.absoluteFilePath());
    }
    return directory.absolutePath() == m_tcodeRootDir || directory.rmdir(directory.absolutePath());
}
