#include "Http/qhttpsdownload.h"

#include "Common/datafiles.h"
#include "Common/filedigest.h"
#include "Common/trace.h"
#include "Http/networkerrorname.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <optional>

namespace {

constexpr char tempSuffix[] = "_temp";
constexpr int transferTimeout = 3000;
constexpr int maxRetries = 3;
constexpr int retryPause = 1000;
constexpr int statusOk = 200;
constexpr int statusPartialContent = 206;

// Without a limit, whatever arrives while the GUI thread is busy piles up in memory.
constexpr qint64 readBufferSize = 4 * 1024 * 1024;

// The cloud chooses the name, and installers share their directory with the login file and the log.
bool isFitName(const QString &name)
{
    static const QStringList taken = {DataFile::login, DataFile::log, DataFile::logZip};
    const auto isPlain = [](QChar character) { return character.isPrint() && character != '\\'; };
    return !name.isEmpty() && !name.startsWith('.') && !taken.contains(name, Qt::CaseInsensitive)
           && std::all_of(name.begin(), name.end(), isPlain);
}

// Where in the file the reply's body begins; nothing if the body is no part of the file.
std::optional<qint64> bodyOffset(const QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == statusOk)
        return 0;

    static const QRegularExpression range("^bytes (\\d{1,18})-", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = range.match(QString::fromLatin1(reply.rawHeader("Content-Range")));
    if (status != statusPartialContent || !match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

bool appendTo(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

QHttpsDownload::QHttpsDownload(QObject *parent)
    : QObject(parent)
    , networkManager(new QNetworkAccessManager(this))
{
}

void QHttpsDownload::downloadFile(const QString &url, const QString &directory, const QString &md5, int size)
{
    expectedMd5 = md5;
    expectedSize = size;
    errorRetries = 0;
    downloadFile(url, directory);
}

void QHttpsDownload::downloadFile(const QString &url, const QString &directory)
{
    TV_TRACE();
    qDebug() << "download url: " << url;
    timeoutCount = 0;
    if (!stopStatus)
        return;

    const QString name = QUrl(url).fileName();
    if (!isFitName(name)) {
        TV_LOG(Trace::Echo) << "Https Download Error: the address does not name an installer.";
        emit signalReplyFinished(Failed, {});
        return;
    }

    // What a paused download has gathered is of no use to another one.
    const QString finalPath = directory + '/' + name;
    if (tempPath != finalPath + tempSuffix)
        reset();
    downloadUrl = url;
    tempPath = finalPath + tempSuffix;
    if (doneBytes <= 0)
        removeFile(finalPath);
    downloadFile();
}

void QHttpsDownload::downloadFile()
{
    timeoutCount = 0;
    if (!stopStatus)
        return;

    stopStatus = false;
    if (doneBytes <= 0)
        removeFile(tempPath);
    runDownload();
}

void QHttpsDownload::stopDownload()
{
    TV_TRACE();
    if (stopStatus)
        return;
    stopWork();
    doneBytes = int(QFileInfo(tempPath).size());
}

void QHttpsDownload::closeDownload()
{
    TV_TRACE();
    stopWork();
    reset();
    removeFile(tempPath);
    emit signalReplyFinished(Failed, QString(tempPath));
}

void QHttpsDownload::createDownload(const QUrl &) {}

void QHttpsDownload::runDownload()
{
    qDebug() << "runDownload.";
    doneBytes = int(QFileInfo(tempPath).size());
    recvBytes = 0;
    body = Body::Unseen;

    QNetworkRequest request(downloadUrl);
    if (breakPointStatus)
        request.setRawHeader("Range", QStringLiteral("bytes=%1-").arg(doneBytes).toLatin1());
    networkManager->setTransferTimeout(transferTimeout);
    reply = networkManager->get(request);
    reply->setReadBufferSize(readBufferSize);

    connect(reply, &QNetworkReply::downloadProgress, this, &QHttpsDownload::onDownloadProgress);
    connect(reply, &QNetworkReply::readyRead, this, &QHttpsDownload::httpReadyRead);
    connect(reply, &QNetworkReply::finished, this, &QHttpsDownload::httpFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &QHttpsDownload::onError);
    connect(reply, SIGNAL(error(QNetworkReply::NetworkError)), this, SLOT(onError(QNetworkReply::NetworkError)));
}

void QHttpsDownload::admitBody()
{
    const std::optional<qint64> offset = bodyOffset(*reply);
    if (offset == 0) {
        // The server sends the whole file, whatever it was asked for.
        removeFile(tempPath);
        doneBytes = 0;
    }
    body = offset == doneBytes ? Body::Installer : Body::Other;
}

void QHttpsDownload::httpReadyRead()
{
    if (stopStatus || !reply)
        return;

    if (body == Body::Unseen)
        admitBody();
    const QByteArray bytes = reply->readAll();
    if (body == Body::Installer && !appendTo(tempPath, bytes)) {
        TV_LOG(Trace::Echo) << "Https Download Error: cannot write " << tempPath;
        closeDownload();
    }
}

void QHttpsDownload::onDownloadProgress(qint64 received, qint64 total)
{
    if (stopStatus || body != Body::Installer)
        return;

    recvBytes = int(received);
    totalBytes = int(doneBytes + total);
    const bool suppressed = suppressProgress;
    if (received > 0)
        suppressProgress = false;
    if (!suppressed)
        emit signalDownloadProcess(int(doneBytes + received), totalBytes);
}

void QHttpsDownload::onError(QNetworkReply::NetworkError error)
{
    const bool timedOut = error == QNetworkReply::TimeoutError;
    if (timedOut)
        ++timeoutCount;
    TV_LOG(Trace::Echo) << "Https Download Error: " << (timedOut ? QString() : networkErrorName(error));
}

void QHttpsDownload::httpFinished()
{
    if (!reply)
        return;

    if (reply->error() != QNetworkReply::NoError) {
        TV_LOG() << "_____________" << reply->errorString();
        retry();
    } else if (body == Body::Other) {
        TV_LOG() << "_____________The reply does not continue the file.";
        retry();
    } else {
        finish();
    }
}

void QHttpsDownload::retry()
{
    suppressProgress = true;
    releaseReply();
    if (++errorRetries > maxRetries) {
        closeDownload();
        return;
    }

    qDebug() << "finished Error count: " << errorRetries;
    runDownload();
    QThread::msleep(retryPause);
}

void QHttpsDownload::finish()
{
    stopWork();
    reset();

    QString finalPath;
    if (QFile::exists(tempPath)) {
        finalPath = tempPath.chopped(int(qstrlen(tempSuffix)));
        if (!QFile::rename(tempPath, finalPath))
            removeFile(tempPath);
    }

    const QString md5 = finalPath.isEmpty() ? QString() : fileMd5(finalPath);
    TV_LOG() << "MD5: " << md5 << ", RealCheck: " << expectedMd5;
    const bool good = !md5.isEmpty() && md5 == expectedMd5;
    // The next update check would take whatever has this name for a good installer.
    if (!good)
        removeFile(finalPath);
    emit signalReplyFinished(good ? Succeeded : Failed, finalPath);
}

void QHttpsDownload::releaseReply()
{
    if (!reply)
        return;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    reply = nullptr;
}

void QHttpsDownload::stopWork()
{
    stopStatus = true;
    releaseReply();
}

void QHttpsDownload::reset()
{
    doneBytes = 0;
    recvBytes = 0;
    totalBytes = 0;
}

void QHttpsDownload::removeFile(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

QString QHttpsDownload::fileMd5(const QString &path)
{
    return md5OfFile(path);
}

QString QHttpsDownload::fileMd5(const QString &path, int pieceSize)
{
    // The digest does not depend on the size of the pieces.
    TV_LOG() << "Check Size: " << pieceSize << ", fileSize: " << QFileInfo(path).size();
    return md5OfFile(path);
}
