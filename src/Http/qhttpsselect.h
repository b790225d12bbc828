#pragma once

#include "Http/replymap.h"

#include <QNetworkReply>
#include <QObject>
#include <QSet>

/// One request to the cloud.
struct RequestHttpsObject
{
    enum Method : int { Post = 0, Put = 1, Get = 3 };

    QString url;
    int method = Post;
    SELECT_CMD_TYPE cmdType = SELECT_CMD_TYPE_NONE;
    QByteArray data;                              ///< JSON; the members of a GET's data become its query
    QList<QPair<QByteArray, QByteArray>> headers; ///< a later pair replaces an earlier one of the same name
};

/// The client of the cloud's API. It files each reply in the shared map under the kind of the request that it
/// answers, and turns network errors into notices. A receiver of its notices or replies may destroy it.
class QHttpsSelect : public QObject
{
    Q_OBJECT

public:
    explicit QHttpsSelect(QObject *parent = nullptr);

    /// Returns whether the request went out. A POST is refused while a request of the same kind is unanswered,
    /// but only once: requests have no time-out, so the next one must be able to get past a lost reply.
    bool requestHttpServer(const RequestHttpsObject &request);

    /// Drops the unanswered requests of these kinds. Nothing of them is filed, announced or reported.
    void abandonRequests(const QList<SELECT_CMD_TYPE> &kinds);

    ReplyMap getRecvList() const { return replyMap; }
    void setRecvList(const Replies &replies) { *replyMap = replies; }
    void clearRecvList() { replyMap->clear(); }
    void clearSelectAllInformation() { clearRecvList(); }

    /// Fetches the address as a request of kind SELECT_CMD_TYPE_DOWNLOAD. It writes no file.
    void reuqestHttpDownload(const QUrl &url);

    /// Does nothing: the controller sends that request itself.
    void selectPrintPermission() {}

    static QString fileMd5(const QString &path);

    void setDescriptor(int value) { descriptor = value; }
    int getDescriptor() const { return descriptor; }
    void setSelectDisplayCmdStr(const QString &text) { selectDisplayCmdStr = text; }
    QString getSelectDisplayCmdStr() const { return selectDisplayCmdStr; }

public slots:
    void readDataChanged(QNetworkReply *reply);
    void slotReadyRead();
    void replyFinished();

signals:
    /// A reply was filed under this kind.
    void responseFromServerSignal(const SELECT_CMD_TYPE &type);

    /// A request ended in a network error, so nothing was filed. Comes before that error's notice.
    void requestFailedSignal(SELECT_CMD_TYPE type);

    void errorMessageSignal(const QString &message, int id = -1);

    /// The cloud no longer accepts the token.
    void logoutSignal();

    void loginBtnEnbaleSignal(bool enable);
    void enableOperateButtonSignal(bool enable);
    void recvDataChangedSignal(const QMap<SELECT_CMD_TYPE, QVariantMap> &replies);
    void readDataChangedSignal2(const QString &text);

private:
    QNetworkReply *send(const RequestHttpsObject &request, QNetworkRequest networkRequest);
    void reportPostError(QNetworkReply *reply);
    void reportFailure(SELECT_CMD_TYPE kind, QNetworkReply::NetworkError error);

    QNetworkAccessManager *networkManager = nullptr;
    const ReplyMap replyMap = ReplyMap::create();
    QHash<QNetworkReply *, SELECT_CMD_TYPE> outstanding;
    QSet<SELECT_CMD_TYPE> closedGates; ///< the kinds whose next POST would be refused
    QString downloadPath;
    QString selectDisplayCmdStr;
    int descriptor = -1;
};
