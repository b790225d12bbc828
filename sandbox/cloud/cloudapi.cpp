/*
 * Answers the requests of a simulated cloud. answer() reduces the path with routeOf(), looks up
 * method and path in a table and runs the member function paired with them. Handlers that need
 * shared state fetch a copy under m_mutex through signedInAccount(), stationsOf() or offer(), and
 * build the reply once the lock is released. Successful JSON replies share the envelope made by
 * success().
 */
#include "sandbox/cloud/cloudapi.h"

#include "sandbox/cloud/httpstatus.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace Sandbox {

namespace {

constexpr int printStateParameter = 10000;

QJsonObject listEntry(const Cloud::Station &station)
{
    const QJsonObject printState{{"param_type", printStateParameter}, {"param_value", station.printState}};
    return {
        {"station_sn", station.sn},           {"station_id", "station-" + station.sn},
        {"station_name", station.name},       {"station_model", station.model},
        {"is_command", station.controllable}, {"mqtt_status", station.online ? 1 : 0},
        {"params", QJsonArray{printState}},   {"secret_key", station.secretKey},
        {"app_conn", station.linkAddress},    {"p2p_conn", station.linkAddress},
        {"p2p_did", station.linkId},          {"p2p_license", "licence-" + station.sn},
    };
}

// The advertised link, installerPath() and the check in installer() all use this, so they cannot
// disagree. Version 1.2.0 gives "Slicer.Kestrafab_V1.2.0.dmg" after the installer prefix.
QString pathOf(const Cloud::Update &update)
{
    return QString("%1Slicer.Kestrafab_V%2.dmg").arg(CloudPath::installer, update.version);
}

} // namespace

CloudApi::Reply CloudApi::answer(const Request &request)
{
    struct Route
    {
        const char *method;
        const char *path;
        Reply (CloudApi::*handler)(const Request &);
    };
    static constexpr Route routes[] = {
        {"POST", CloudPath::login, &CloudApi::login},
        {"GET", CloudPath::captcha, &CloudApi::captcha},
        {"GET", CloudPath::profile, &CloudApi::profile},
        {"GET", CloudPath::avatar, &CloudApi::avatar},
        {"POST", CloudPath::printerList, &CloudApi::printerList},
        {"POST", CloudPath::printPermission, &CloudApi::printPermission},
        {"POST", CloudPath::transferKeys, &CloudApi::transferKeys},
        {"POST", CloudPath::updateInformation, &CloudApi::updateInformation},
        {"GET", CloudPath::installer, &CloudApi::installer},
        {"POST", CloudPath::logUpload, &CloudApi::logUpload},
        {"GET", CloudPath::privacy, &CloudApi::privacy},
        {"GET", CloudPath::privacyPage, &CloudApi::privacyPage},
        {"GET", CloudPath::domain, &CloudApi::domain},
    };

    const QString path = routeOf(request.path);
    for (const Route &route : routes) {
        // Both must match, so a known path asked for with another method ends in 404 too.
        if (request.method == route.method && path == route.path)
            return (this->*route.handler)(request);
    }
    return Reply::httpError(HttpStatus::notFound);
}

// The installer and domain routes are prefixes: whatever follows them is cut off, so that the
// table in answer() can compare for equality. Other paths come back unchanged and must match in
// full.
QString CloudApi::routeOf(const QString &path)
{
    for (const char *folder : {CloudPath::installer, CloudPath::domain}) {
        if (path.startsWith(folder))
            return folder;
    }
    return path;
}

// Keeps the function, not its result, so each request sees the stations as they are then. A second
// source for the same address replaces the first.
void CloudApi::setStationSource(const QString &email, const StationSource &source)
{
    const std::lock_guard lock(m_mutex);
    m_stations.insert(email, source);
}

// An update with an empty version withdraws the offer: updateInformation() then replies without
// data, and installer() with 404.
void CloudApi::offerUpdate(const Cloud::Update &update)
{
    const std::lock_guard lock(m_mutex);
    m_update = update;
}

QString CloudApi::installerPath() const
{
    return pathOf(offer());
}

QJsonObject CloudApi::success(const QJsonValue &data)
{
    QJsonObject reply{{"code", 0}, {"msg", "Succeed."}};
    // Null leaves "data" out altogether, which is how success({}) makes a bare acknowledgement. An
    // empty array is not null, so an account without stations still gets "data": [].
    if (!data.isNull())
        reply.insert("data", data);
    return reply;
}

// The Host header carries the port that the client used, so the link leads back to this server. An
// empty path gives the bare origin, as domain() needs.
QString CloudApi::link(const Request &request, const QString &path)
{
    return "https://" + request.header("Host") + path;
}

QList<Cloud::Station> CloudApi::stationsOf(const Cloud::Account &account) const
{
    std::unique_lock lock(m_mutex);
    const StationSource source = m_stations.value(account.email);
    // The source is the caller's code. Run under the lock, it would block other requests, and
    // deadlock if it called back into a method that takes m_mutex, which is not recursive.
    lock.unlock();
    return source ? source() : QList<Cloud::Station>();
}

Cloud::Update CloudApi::offer() const
{
    const std::lock_guard lock(m_mutex);
    return m_update;
}

CloudApi::Reply CloudApi::printerList(const Request &request)
{
    const auto account = signedInAccount(request);
    if (!account)
        return Reply::httpError(HttpStatus::unauthorized);

    QJsonArray entries;
    for (const Cloud::Station &station : stationsOf(*account))
        entries.append(listEntry(station));
    return Reply::json(success(entries));
}

CloudApi::Reply CloudApi::printPermission(const Request &request)
{
    return request.json().contains("sn") ? Reply::json(success({})) : Reply::apiError(InvalidParameters);
}

CloudApi::Reply CloudApi::transferKeys(const Request &request)
{
    const auto account = signedInAccount(request);
    if (!account)
        return Reply::httpError(HttpStatus::unauthorized);

    const QJsonArray wanted = request.json().value("station_sns").toArray();
    QJsonArray keys;
    // Goes through the account's own stations, not the wanted numbers, so a number that belongs to
    // no station of this account is left out without an error.
    for (const Cloud::Station &station : stationsOf(*account)) {
        if (wanted.contains(station.sn))
            keys.append(QJsonObject{{"station_sn", station.sn}, {"dsk_key", station.transferKey}});
    }
    return Reply::json(success(QJsonObject{{"dsk_keys", keys}}));
}

CloudApi::Reply CloudApi::updateInformation(const Request &request)
{
    // One copy serves the whole reply, so version, checksum and size describe the same installer
    // even if offerUpdate() runs meanwhile.
    const Cloud::Update update = offer();
    if (update.version.isEmpty())
        return Reply::json(success({}));
    return Reply::json(success(QJsonObject{
        {"version_name", update.version},
        {"release_note", update.releaseNote},
        {"is_forced", update.forced},
        {"download_path", link(request, pathOf(update))},
        {"md5", QString(QCryptographicHash::hash(update.installer, QCryptographicHash::Md5).toHex())},
        {"size", update.installer.size()},
    }));
}

CloudApi::Reply CloudApi::installer(const Request &request)
{
    const Cloud::Update update = offer();
    // routeOf() has compared only the prefix, so the full path, version included, is checked here.
    if (update.version.isEmpty() || request.path != pathOf(update))
        return Reply::httpError(HttpStatus::notFound);

    Reply reply;
    reply.body = update.installer;
    reply.contentType = "application/octet-stream";
    // Takes a single range with a given start. Other forms, such as "bytes=-500" or a list, and a
    // missing header get the whole installer.
    const auto range = QRegularExpression("^bytes=(\\d+)-(\\d*)$").match(QString(request.header("Range")));
    if (!range.hasMatch())
        return reply;

    const qint64 size = update.installer.size();
    const qint64 first = range.captured(1).toLongLong();
    // Both ends are inclusive. Of 1000 bytes, "200-" means 200 to 999, and "900-5000" is clipped
    // to 900 to 999.
    const qint64 last = range.captured(2).isEmpty() ? size - 1 : qMin(range.captured(2).toLongLong(), size - 1);
    // True for a start beyond the end, such as "1000-" of 1000 bytes (1000 > 999), for a reversed
    // range, and for an empty installer, where last is -1.
    if (first > last) {
        reply = Reply::httpError(HttpStatus::rangeNotSatisfiable);
        reply.headers.insert("Content-Range", "bytes */" + QByteArray::number(size));
        return reply;
    }
    reply.status = HttpStatus::partialContent;
    reply.body = update.installer.mid(int(first), int(last - first + 1));
    reply.headers.insert("Content-Range", QString("bytes %1-%2/%3").arg(first).arg(last).arg(size).toLatin1());
    return reply;
}

CloudApi::Reply CloudApi::logUpload(const Request &request)
{
    if (!signedInAccount(request))
        return Reply::httpError(HttpStatus::unauthorized);
    const bool described = QJsonDocument::fromJson(request.form.value("body").content).isObject();
    // Zip archives begin with "PK". Nothing more of the archive is looked at.
    const bool zipped = request.form.value("files[]").content.startsWith("PK");
    return described && zipped ? Reply::json(success({})) : Reply::apiError(InvalidParameters);
}

CloudApi::Reply CloudApi::privacy(const Request &request)
{
    return Reply::redirect(link(request, CloudPath::privacyPage).toUtf8());
}

CloudApi::Reply CloudApi::privacyPage(const Request & /*request*/)
{
    return Reply::text("<h1>Privacy</h1><p>Nothing that you send to the sandbox leaves this computer.</p>");
}

CloudApi::Reply CloudApi::domain(const Request &request)
{
    return Reply::json(success(QJsonObject{{"domain", link(request, {})}}));
}

} // namespace Sandbox
