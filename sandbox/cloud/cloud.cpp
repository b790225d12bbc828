/*
 * Puts planned faults in front of a simulated HTTPS API. Each request goes through serve(), which
 * takes the next fault for its route, makes the reply, records the request and then waits out a
 * delay or a hold. The functions for accounts, stations and updates pass their data to the API,
 * while those for faults fill the plan. Requests are served on the server's threads, so their
 * record has a mutex of its own.
 */
#include "sandbox/cloud/cloud.h"

#include "sandbox/cloud/cloudapi.h"
#include "sandbox/cloud/faultplan.h"
#include "sandbox/cloud/httpsserver.h"
#include "sandbox/cloud/httpstatus.h"

#include <QJsonDocument>

namespace Sandbox {

struct Cloud::Parts
{
    explicit Parts(const Certificates &certificates)
        : server(certificates, [this](const Request &request) { return serve(request); })
    {
    }

    HttpsServer::Answer serve(const Request &request);
    Reply replyTo(Request request, const FaultPlan::Fault &fault);

    CloudApi api;
    FaultPlan faults;
    std::mutex receivedMutex;
    QList<Request> received;
    HttpsServer server; // last, so that its threads end before what they use
};

HttpsServer::Answer Cloud::Parts::serve(const Request &request)
{
    const QString route = CloudApi::routeOf(request.path);
    const FaultPlan::Fault fault = faults.take(route);
    // The reply is made before the request is recorded, so whoever finds it in requests() can
    // count on its effects.
    HttpsServer::Answer answer{replyTo(request, fault), {}};
    {
        const std::lock_guard lock(receivedMutex);
        // Recorded before any wait, so a test can see that a request is held and then release it.
        // The mutex is free again during the wait.
        received.append(request);
    }

    faults.awaitDelay(fault);
    if (fault.held)
        faults.awaitRelease(route, fault);

    if (fault.download == DownloadFault::CutShort) {
        // False ends the transfer where it was interrupted, true lets the rest follow.
        answer.interruption = [] { return false; };
    } else if (fault.download == DownloadFault::Stalled) {
        // Route and fault are captured by value, as this runs after serve() has returned.
        answer.interruption = [this, route, fault] {
            faults.awaitRelease(route, fault);
            return true;
        };
    }
    return answer;
}

Cloud::Reply Cloud::Parts::replyTo(Request request, const FaultPlan::Fault &fault)
{
    // A replaced reply or an error page never reaches the API, so the request changes nothing
    // there.
    if (fault.replacement)
        return *fault.replacement;
    if (fault.download == DownloadFault::ErrorPage)
        return Reply::httpError(HttpStatus::serviceUnavailable);
    if (fault.download == DownloadFault::RangeIgnored)
        request.headers.remove("range");

    Reply reply = api.answer(request);
    if (fault.download == DownloadFault::Corrupt && !reply.body.isEmpty())
        reply.body.back() = char(~reply.body.back());
    return reply;
}

QJsonObject Cloud::Request::json() const
{
    // A body that is not a JSON object gives an empty one.
    return QJsonDocument::fromJson(body).object();
}

Cloud::Reply Cloud::Reply::json(const QJsonObject &object)
{
    Reply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

Cloud::Reply Cloud::Reply::text(const QByteArray &body)
{
    Reply reply;
    reply.body = body;
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

Cloud::Reply Cloud::Reply::redirect(const QByteArray &location)
{
    Reply reply = text("<h1>Found</h1>");
    reply.status = HttpStatus::found;
    reply.headers.insert("Location", location);
    return reply;
}

Cloud::Reply Cloud::Reply::httpError(int status)
{
    Reply reply = text("<h1>Error " + QByteArray::number(status) + "</h1>");
    reply.status = status;
    return reply;
}

Cloud::Reply Cloud::Reply::apiError(int code, const QString &message)
{
    return json({{"code", code}, {"msg", message}});
}

Cloud::Cloud(const Certificates &certificates)
    : m_parts(std::make_unique<Parts>(certificates))
{
}

Cloud::~Cloud()
{
    // Comes before the parts are destroyed, as a thread still waiting on a fault could keep the
    // server from ending its threads.
    m_parts->faults.stop();
}

QString Cloud::address() const
{
    return QString("127.0.0.1:%1").arg(m_parts->server.port());
}

QString Cloud::url(const QString &path) const
{
    return "https://" + address() + path;
}

QByteArray Cloud::publicKey() const
{
    return m_parts->api.publicKey();
}

void Cloud::addAccount(const Account &account)
{
    m_parts->api.addAccount(account);
}

void Cloud::setStations(const QString &email, const QList<Station> &stations)
{
    // The function holds its own copy of the list, so later changes to the caller's have no
    // effect.
    setStationSource(email, [stations] { return stations; });
}

void Cloud::setStationSource(const QString &email, const std::function<QList<Station>()> &source)
{
    m_parts->api.setStationSource(email, source);
}

void Cloud::offerUpdate(const Update &update)
{
    m_parts->api.offerUpdate(update);
}

QString Cloud::installerUrl() const
{
    return url(m_parts->api.installerPath());
}

QJsonObject Cloud::grantSession(const QString &email)
{
    return m_parts->api.grantSession(email);
}

void Cloud::revokeSessions()
{
    m_parts->api.revokeSessions();
}

void Cloud::requireCaptcha(const QString &email)
{
    m_parts->api.requireCaptcha(email);
}

QString Cloud::captchaAnswer() const
{
    return m_parts->api.captchaAnswer();
}

void Cloud::replaceNext(const QString &path, const Reply &reply)
{
    FaultPlan::Fault fault;
    fault.replacement = reply;
    m_parts->faults.add(path, fault);
}

void Cloud::delayNext(const QString &path, std::chrono::milliseconds delay)
{
    FaultPlan::Fault fault;
    fault.delay = delay;
    m_parts->faults.add(path, fault);
}

void Cloud::holdNext(const QString &path)
{
    FaultPlan::Fault fault;
    fault.held = true;
    m_parts->faults.add(path, fault);
}

void Cloud::release(const QString &path)
{
    m_parts->faults.release(path);
}

void Cloud::spoilDownloads(const QList<DownloadFault> &faults)
{
    // Each entry uses up one request, None included: with CutShort, None, Corrupt the second
    // download succeeds between two spoilt ones.
    for (const DownloadFault download : faults) {
        FaultPlan::Fault fault;
        fault.download = download;
        m_parts->faults.add(CloudPath::installer, fault);
    }
}

QList<Cloud::Request> Cloud::requests(const QString &path) const
{
    const std::lock_guard lock(m_parts->receivedMutex);
    QList<Request> matching;
    for (const Request &request : qAsConst(m_parts->received)) {
        // Compares routes, not full paths, so CloudPath::installer finds requests for any file
        // below it.
        if (path.isEmpty() || CloudApi::routeOf(request.path) == path)
            matching.append(request);
    }
    return matching;
}

} // namespace Sandbox
