#include "Network/qnetworkobject.h"

#include "Common/datafiles.h"
#include "Common/redaction.h"
#include "Common/trace.h"
#include "Common/zipfile.h"
#include "Control/loginapi.h"
#include "Http/networkerrorname.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkAccessManager>

#include <memory>

namespace {

QString logPath()
{
    return TvUtil::TLogger::instance()->getLogPath() + '/' + DataFile::log;
}

QString logZipPath()
{
    return TvUtil::TLogger::instance()->getLogPath() + '/' + DataFile::logZip;
}

QJsonObject logDescription(const QString &appVersion, const SystemInfo &system)
{
    return {
        {"app_name", "Kestrafab_Mac"},
        {"app_version", appVersion},
        {"description", ""},
        {"device_sn", system.machineUniqueId},
        {"device_type", "PC"},
        {"error_code", ""},
        {"language", system.currentLanguage},
        {"level", "debug"},
        {"logging_time", QDateTime::currentMSecsSinceEpoch()},
        {"model", "MAC_OS"},
        {"module", "system"},
        {"os", "windows"}, // on every platform
        {"pairs_key", ""},
        {"product_name", "KestrafabSlicer"},
        {"serialization_data", ""},
        {"version", system.productVersion},
    };
}

QHttpMultiPart *newLogForm(const QByteArray &description, std::unique_ptr<QFile> zip)
{
    QHttpPart descriptionPart;
    descriptionPart.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="body")");
    descriptionPart.setBody(description);

    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral(R"(form-data; name="files[]";filename="%1")").arg(zip->fileName()));
    filePart.setBodyDevice(zip.get());

    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(descriptionPart);
    form->append(filePart);
    zip.release()->setParent(form);
    return form;
}

} // namespace

int QNetworkObject::GetLogFileSize()
{
    TV_TRACE();
    // A running upload is reading the zip.
    return m_logUpload || zipLog() ? int(QFileInfo(logZipPath()).size()) : 0;
}

bool QNetworkObject::zipLog()
{
    QFile log(logPath());
    if (!log.open(QIODevice::ReadOnly))
        return false;
    compressFiles(&log, logZipPath(), DataFile::log);
    return QFile::exists(logZipPath());
}

void QNetworkObject::compressFiles(QFile *file, const QString &zipPath, const QString &entryName)
{
    TV_TRACE();
    if (!file)
        return;

    file->close();
    // An earlier zip must not pass for this one.
    if (!zipFile(file->fileName(), zipPath, entryName))
        QFile::remove(zipPath);
    TV_LOG() << "zipFileName: " << zipPath;
}

QNetworkReply *QNetworkObject::requestUploadLog()
{
    TV_TRACE();
    auto zip = std::make_unique<QFile>(logZipPath());
    if (m_logUpload || !zipLog() || !zip->open(QIODevice::ReadOnly))
        return nullptr;

    // The headers come first, because making them refreshes the language that the form repeats.
    RequestHttpsObject carrier;
    GetHttpHead(carrier, true);
    QNetworkRequest request(apiUrl("/v1/app/logging/accord_log"));
    for (const auto &[name, value] : qAsConst(carrier.headers))
        request.setRawHeader(name, value);
    QHttpMultiPart *form =
        newLogForm(compactJson(logDescription(m_loginApi->getAppVersion(), systemInfo)), std::move(zip));
    qDebug() << "head: ";

    if (logUploadManager) {
        logUploadManager->clearAccessCache();
        logUploadManager->clearConnectionCache();
    } else {
        logUploadManager = new QNetworkAccessManager(this);
    }
    m_logUpload = logUploadManager->post(request, form);
    qDebug() << m_logUpload->error();
    form->setParent(m_logUpload);
    return m_logUpload;
}

void QNetworkObject::FinishUploadLog()
{
    TV_TRACE();
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    qDebug() << "FinishUploadLog: ";

    const QPointer alive(this);
    m_logUploadError = reply->error();
    if (m_logUploadError == QNetworkReply::AuthenticationRequiredError)
        messageBox(tr("HTTP 407 Authentication Required Error. Please log in again."));
    else if (m_logUploadError == QNetworkReply::HostNotFoundError)
        messageBox(tr("No network detected. Please check."));
    else
        TV_LOG() << networkErrorName(m_logUploadError);

    if (alive) {
        const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
        m_httpRecvData->insert(REQUEST_CMD_LOG_UPLOAD, QJsonDocument::fromJson(body).object().toVariantMap());
        commandHandler(REQUEST_CMD_LOG_UPLOAD);
        m_logUpload.clear();
        reply->deleteLater();
    }
    QFile::remove(logZipPath());
}

bool QNetworkObject::isLogUploadAccepted() const
{
    return m_logUploadError == QNetworkReply::NoError
           && isSuccessfulReply(m_httpRecvData->value(REQUEST_CMD_LOG_UPLOAD));
}

void QNetworkObject::handleLogUploadReply(const QVariantMap &reply)
{
    const QVariantMap shown = withoutCredentials(reply);
    const bool accepted = isLogUploadAccepted();
    TV_LOG() << (accepted ? "REQUEST_CMD_LOG_UPLOAD Successful!!!  " : "REQUEST_CMD_LOG_UPLOAD Failed.  ") << shown;
    TV_LOG() << "thread: " << QThread::currentThread() << ", Data Changed: " << shown;

    if (reply.contains("code"))
        qDebug() << "code: "
                 << "-----------------" << reply.value("code").toInt();
    else
        qDebug() << "no code: " << shown;
    if (accepted)
        qDebug() << "REQUEST_CMD_LOG_UPLOAD: " << shown;
}
