#pragma once

#include <QJsonObject>
#include <QMap>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>

namespace Sandbox {

class Certificates;

/// The paths that the cloud serves. One that ends in a slash stands for everything below it.
namespace CloudPath {
constexpr char login[] = "/v2/passport/login";
constexpr char captcha[] = "/v2/passport/generate/captcha";
constexpr char profile[] = "/v1/passport/profile";
constexpr char printerList[] = "/v1/app/query_fdm_list";
constexpr char printPermission[] = "/v1/app/hub_acl";
constexpr char transferKeys[] = "/v1/app/equipment/get_dsk_keys";
constexpr char updateInformation[] = "/v1/app/ota/get_app_version";
constexpr char logUpload[] = "/v1/app/logging/accord_log";
constexpr char privacy[] = "/v1/overall/termsof";
constexpr char domain[] = "/domain/";
constexpr char installer[] = "/installers/";
constexpr char avatar[] = "/avatar.png";
constexpr char privacyPage[] = "/privacy.html"; ///< where the privacy path redirects to
} // namespace CloudPath

/// The printer maker's HTTPS API, on a free loopback port. It serves from threads of its own from construction to
/// destruction, and every member may be called from any thread.
///
/// The printer list, the transfer keys and the log upload answer a bad token with HTTP 401; the profile answers
/// it with an error code.
class Cloud
{
public:
    struct Account
    {
        QString email = "maker@example.com";
        QString password = "layer-by-layer";
        QString userId = "u1001";
        QString nickName = "Maker";
        QString regionCode = "US"; ///< reported when a sign-in names no region
        bool privileged = false;   ///< may choose the server environment
    };

    /// A printer, as the cloud lists it.
    struct Station
    {
        QString sn;
        QString name;
        QString model = "W3011";
        QString secretKey;   ///< the key of its messages, as 64 hexadecimal digits
        QString linkAddress; ///< the link library's init string
        QString linkId;      ///< the link library's device id
        QString transferKey;
        bool online = true;
        bool controllable = true;
        int printState = 0;
    };

    struct Update
    {
        QString version; ///< without a leading "V"; empty when nothing is on offer
        QByteArray installer;
        QString releaseNote;
        bool forced = false;
    };

    struct FormPart
    {
        QString fileName;
        QByteArray content;
    };

    struct Request
    {
        QByteArray method;
        QString path;      ///< decoded
        QByteArray target; ///< the path and the query, as they were sent
        QUrlQuery query;
        QMap<QByteArray, QByteArray> headers; ///< by the name in lower case
        QByteArray body;
        QMap<QString, FormPart> form; ///< the parts of a multipart body, by name

        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
        QJsonObject json() const;
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QMap<QByteArray, QByteArray> headers;

        static Reply json(const QJsonObject &object);
        static Reply text(const QByteArray &body);
        static Reply redirect(const QByteArray &location);

        /// An HTTP error, with a page for a body.
        static Reply httpError(int status);

        /// HTTP 200 with one of the API's own error codes.
        static Reply apiError(int code, const QString &message = "Failed.");
    };

    enum class DownloadFault {
        None,
        CutShort,     ///< closes the connection after a third of what was asked for
        Stalled,      ///< sends a third, and the rest after release(CloudPath::installer)
        RangeIgnored, ///< sends the whole file, with HTTP 200
        ErrorPage,    ///< HTTP 503
        Corrupt,      ///< changes the last byte
    };

    /// After this many wrong passwords in a row an account must answer a captcha.
    static constexpr int attemptsBeforeCaptcha = 3;

    explicit Cloud(const Certificates &certificates);
    ~Cloud();
    Q_DISABLE_COPY_MOVE(Cloud)

    /// The API's "host:port", for network.ini.
    QString address() const;
    QString url(const QString &path) const;

    /// The key for which passwords are enciphered, as 130 hexadecimal digits, for network.ini.
    QByteArray publicKey() const;

    // What the cloud knows.

    /// Adds the account, or replaces the one with the same e-mail address.
    void addAccount(const Account &account);
    void setStations(const QString &email, const QList<Station> &stations);

    /// For printers whose state changes: the function is asked at each request, on one of the cloud's threads.
    void setStationSource(const QString &email, const std::function<QList<Station>()> &source);

    void offerUpdate(const Update &update);

    /// The address of the installer on offer. Its last segment is "Slicer.Kestrafab_V<version>.dmg".
    QString installerUrl() const;

    /// Signs the account in without a request, and returns the reply that a sign-in would have had.
    QJsonObject grantSession(const QString &email);
    void revokeSessions();

    /// Makes the account answer a captcha at its next sign-in.
    void requireCaptcha(const QString &email);

    /// What the last captcha's picture shows.
    QString captchaAnswer() const;

    // Faults. Each call affects one request to its path, in the order of the calls.

    void replaceNext(const QString &path, const Reply &reply);
    void failNext(const QString &path, int httpStatus) { replaceNext(path, Reply::httpError(httpStatus)); }
    void delayNext(const QString &path, std::chrono::milliseconds delay);

    /// Keeps the reply back until release(path). The request shows in requests() once its reply is made.
    void holdNext(const QString &path);

    /// Lets go of every reply that is held on this path, and cancels the holds and stalls that none has met yet.
    void release(const QString &path);

    /// One fault for each of the next requests for the installer.
    void spoilDownloads(const QList<DownloadFault> &faults);

    /// The requests received, oldest first: all of them, or those to one path.
    QList<Request> requests(const QString &path = {}) const;

private:
    struct Parts;
    const std::unique_ptr<Parts> m_parts;
};

} // namespace Sandbox
