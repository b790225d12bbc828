/*
 * Probes a web page and reports when the computer goes online or offline. The request is
 * asynchronous, but a local event loop makes the caller wait for the reply or the time-out.
 */
#include "Network/qnetliveworker.h"

#include "Common/settings.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int probeTimeout = 3000;
constexpr int statusOk = 200;

} // namespace

QNetLiveWorker::QNetLiveWorker(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

void QNetLiveWorker::onTimeout()
{
    const QPointer alive(this);
    const bool live = isWebOk();
    // A slot can destroy the worker, hence the second check before m_live is written. As m_live
    // starts false, a first probe that fails announces nothing.
    if (alive && live != m_live)
        emit netChanedSignal(live);
    if (alive)
        m_live = live;
}

bool QNetLiveWorker::isWebOk()
{
    return isHostOnLine(Settings::instance().probeUrl, probeTimeout);
}

bool QNetLiveWorker::isHostOnLine(const QString &hostName, int timeout)
{
    QNetworkRequest request(hostName);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");

    // The worker, and the reply with it, can be destroyed while the loop runs.
    QEventLoop loop;
    QTimer::singleShot(timeout, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    const QPointer reply(m_manager->get(request));
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply)
        return false;

    // If time runs out before any headers arrive, there is no status attribute, toInt() gives 0
    // and the host counts as offline.
    const bool online = reply->error() == QNetworkReply::NoError
                        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == statusOk;
    // Ends a request that is still running after the time-out.
    reply->abort();
    reply->deleteLater();
    return online;
}
