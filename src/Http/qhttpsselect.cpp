#include "Http/qhttpsselect.h"

#include "Common/filedigest.h"
#include "Common/noticetexts.h"
#include "Common/redaction.h"
#include "Common/trace.h"
#include "Http/networkerrorname.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>

namespace {

struct NetworkNotice
{
    QString text; ///< empty for an error that is only logged
    NoticeId id = NOTICE_WITHOUT_ID;
};

NetworkNotice noticeFor(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::AuthenticationRequiredError:
        return {QHttpsSelect::tr("HTTP 407 Authentication Required Error. Please log in again.")};
    case QNetworkReply::HostNotFoundError:
        return {noticeText(NOTICE_NO_NETWORK), NOTICE_NO_NETWORK};
    case QNetworkReply::OperationCanceledError:
        return {QHttpsSelect::tr("Operation canceled.")};
    case QNetworkReply::UnknownNetworkError:
        return {noticeText(NOTICE_UNKNOWN_NETWORK_ERROR), NOTICE_UNKNOWN_NETWORK_ERROR};
    case QNetworkReply::TimeoutError:
        return {QHttpsSelect::tr("Timeout error.")};
    default:
        return {};
    }
}

QUrl withQuery(QUrl url, const QJsonObject &members)
{
    if (members.isEmpty())
        return url;
    QUrlQuery query;
    for (auto member = members.begin(); member != members.end(); ++member)
        query.addQueryItem(member.key(), member.value().toString(""));
    url.setQuery(query);
    return url;
}

QByteArray loggableBody(const RequestHttpsObject &request)
{
    if (request.cmdType == SELECT_CMD_TYPE_LOGIN)
        return {};
    const QJsonDocument body = QJsonDocument::fromJson(request.data);
    if (!body.isObject())
        return request.data;
    return QJsonDocument::fromVariant(withoutCredentials(body.object().toVariantMap())).toJson(QJsonDocument::Compact);
}

QString loggableHeaders(const QNetworkRequest &request)
{
    QString lines;
    for (const QByteArray &name : request.rawHeaderList()) {
        const QVariantMap header = withoutCredentials({{name, request.rawHeader(name)}});
        lines += QString("\nHeader: %1, %2").arg(name, header.first().toString());
    }
    return lines;
}

QVariantMap contentOf(QNetworkReply *reply, SELECT_CMD_TYPE kind)
{
    if (kind == SELECT_CMD_TYPE_PRIVACY)
        return {{"QUrl", reply->header(QNetworkRequest::LocationHeader)}};
    return QJsonDocument::fromJson(reply->readAll()).object().toVariantMap();
}

} // namespace

QHttpsSelect::QHttpsSelect(QObject *parent)
    : QObject(parent)
    , networkManager(new QNetworkAccessManager(this))
{
    // Queued, because a reply can lead to a modal dialog in which this object is destroyed, and the manager does
    // not survive being deleted inside its own signal.
    connect(networkManager, &QNetworkAccessManager::finished, this, &QHttpsSelect::readDataChanged,
            Qt::QueuedConnection);
}

bool QHttpsSelect::requestHttpServer(const RequestHttpsObject &request)
{
    TV_TRACE();
    QNetworkRequest networkRequest{QUrl(request.url)};
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, "text/html; charset=utf-8");
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    const QByteArray loggedBody = loggableBody(request);
    TV_LOG() << "Url: " << request.url << loggableHeaders(networkRequest) << "\n data: " << QString(loggedBody);

    if (request.method == RequestHttpsObject::Post && closedGates.remove(request.cmdType)) {
        emit loginBtnEnbaleSignal(true);
        return false;
    }

    QNetworkReply *reply = send(request, networkRequest);
    if (reply)
        outstanding.insert(reply, request.cmdType);
    closedGates.insert(request.cmdType);
    TV_LOG() << QString(loggedBody);
    return reply != nullptr;
}

void QHttpsSelect::abandonRequests(const QList<SELECT_CMD_TYPE> &kinds)
{
    TV_TRACE();
    for (const SELECT_CMD_TYPE kind : kinds) {
        closedGates.remove(kind);
        for (QNetworkReply *reply : outstanding.keys(kind)) {
            outstanding.remove(reply);
            reply->abort();
        }
    }
}

void QHttpsSelect::reuqestHttpDownload(const QUrl &url)
{
    TV_TRACE();
    QNetworkReply *reply = networkManager->get(QNetworkRequest(url));
    outstanding.insert(reply, SELECT_CMD_TYPE_DOWNLOAD);
    connect(reply, &QNetworkReply::finished, this, &QHttpsSelect::replyFinished);
    connect(reply, &QNetworkReply::readyRead, this, &QHttpsSelect::slotReadyRead);
    downloadPath = QCoreApplication::applicationDirPath() + '/' + url.toString().section('/', -1);
}

QString QHttpsSelect::fileMd5(const QString &path)
{
    return md5OfFile(path);
}

void QHttpsSelect::readDataChanged(QNetworkReply *reply)
{
    TV_TRACE();
    if (!reply)
        return;
    reply->deleteLater();
    if (!outstanding.contains(reply))
        return;

    const SELECT_CMD_TYPE kind = outstanding.take(reply);
    closedGates.remove(kind);
    if (reply->error() != QNetworkReply::NoError) {
        reportFailure(kind, reply->error());
    } else if (kind == SELECT_CMD_TYPE_NONE) {
        TV_LOG() << "Select Cmd Error";
    } else {
        replyMap->insert(kind, contentOf(reply, kind));
        emit responseFromServerSignal(kind);
    }
}

void QHttpsSelect::slotReadyRead()
{
    qDebug() << "slotReadyRead.";
}

void QHttpsSelect::replyFinished()
{
    qDebug() << "replyFinished.";
    qDebug() << "Md5: " << fileMd5(downloadPath);
}

QNetworkReply *QHttpsSelect::send(const RequestHttpsObject &request, QNetworkRequest networkRequest)
{
    switch (request.method) {
    case RequestHttpsObject::Post: {
        QNetworkReply *reply = networkManager->post(networkRequest, request.data);
        connect(reply, &QNetworkReply::errorOccurred, this, [this, reply] { reportPostError(reply); });
        return reply;
    }
    case RequestHttpsObject::Put:
        return networkManager->put(networkRequest, request.data);
    case RequestHttpsObject::Get:
        networkRequest.setUrl(withQuery(networkRequest.url(), QJsonDocument::fromJson(request.data).object()));
        return networkManager->get(networkRequest);
    default:
        return nullptr;
    }
}

void QHttpsSelect::reportPostError(QNetworkReply *reply)
{
    if (!outstanding.contains(reply))
        return;
    TV_LOG(Trace::Echo) << "errorOccurred: " << reply->error();
    emit enableOperateButtonSignal(true);
}

void QHttpsSelect::reportFailure(SELECT_CMD_TYPE kind, QNetworkReply::NetworkError error)
{
    TV_LOG() << "Read Error Code: " << int(error);
    const NetworkNotice notice = noticeFor(error);
    const bool tokenRefused = error == QNetworkReply::AuthenticationRequiredError;
    if (!notice.text.isEmpty() && !tokenRefused)
        TV_LOG(Trace::Echo) << networkErrorName(error);

    const QPointer<QHttpsSelect> alive(this);
    emit requestFailedSignal(kind);
    if (alive && !notice.text.isEmpty())
        emit errorMessageSignal(notice.text, notice.id);
    if (alive && tokenRefused) {
        qDebug() << notice.text;
        emit logoutSignal();
    }
    if (alive)
        emit loginBtnEnbaleSignal(true);
}
