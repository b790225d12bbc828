#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;

/// Downloads one installer at a time. The bytes go to "<name>_temp" as they come, a failed request is followed by
/// another that continues where that file ends, and only a file with the expected MD5 keeps its final name.
/// Byte counts are ints, so an installer must stay below 2 GiB.
class QHttpsDownload : public QObject
{
    Q_OBJECT

public:
    /// The results that signalReplyFinished() carries.
    enum Result : int { Failed = -1, Succeeded = 1 };

    explicit QHttpsDownload(QObject *parent = nullptr);

    /// Starts a download into the directory. During another download it only replaces the digest and the size,
    /// and gives that download its retries anew.
    void downloadFile(const QString &url, const QString &directory, const QString &md5, int size);

    /// The same, with the digest that was given last.
    void downloadFile(const QString &url, const QString &directory);

    /// Resumes the last download.
    void downloadFile();

    /// Pauses the download, and keeps what has come so far.
    void stopDownload();

    /// True while no download runs.
    bool getStopStatus() const { return stopStatus; }
    QString getDownloadUrl() const { return downloadUrl.toString(); }

    /// Whether requests carry a Range header.
    void setDownloadBreakPointStatus(bool enabled) { breakPointStatus = enabled; }

    // Kept for the caller, who needs them again when the download ends.
    void setAutoDownload(bool automatic) { autoDownload = automatic; }
    bool getAutoDownload() const { return autoDownload; }
    void setVersion(const QString &text) { version = text; }
    QString getVersion() const { return version; }

    /// Does nothing.
    void createDownload(const QUrl &url);

    /// The file's MD5 in lower-case hexadecimal, or an empty text if it cannot be read.
    static QString fileMd5(const QString &path);
    static QString fileMd5(const QString &path, int pieceSize);

public slots:
    /// Abandons the download, deletes what has come so far and reports Failed.
    void closeDownload();

    void httpReadyRead();
    void httpFinished();
    void onDownloadProgress(qint64 received, qint64 total);
    void onError(QNetworkReply::NetworkError error);

signals:
    /// Both counts include the bytes of earlier requests.
    void signalDownloadProcess(int bytesReceived, int bytesTotal);

    /// The download has ended and the downloader is idle. The file exists only if the result is Succeeded.
    void signalReplyFinished(int result, const QString &fileName);

    void errorMessageSignal(const QString &message, int id = -1);
    void siganlDownloadError();

private:
    /// What the current reply's body is.
    enum class Body { Unseen, Installer, Other };

    void runDownload();
    void admitBody();
    void retry();
    void finish();
    void releaseReply();
    void stopWork();
    void reset();
    static void removeFile(const QString &path);

    QNetworkReply *reply = nullptr;
    QNetworkAccessManager *networkManager;
    QUrl downloadUrl;
    QString tempPath;
    Body body = Body::Unseen;
    bool breakPointStatus = true;
    bool stopStatus = true;
    int doneBytes = 0; ///< in the temporary file from earlier requests
    int recvBytes = 0; ///< received by the current request
    int totalBytes = 0;
    QString expectedMd5;
    int expectedSize = 0;
    int timeoutCount = 0;
    bool autoDownload = false;
    QString version;
    bool suppressProgress = false; ///< from a failed request until new bytes have come
    int errorRetries = 0;
};
