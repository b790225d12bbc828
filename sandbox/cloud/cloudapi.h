#pragma once

#include "sandbox/cloud/cloud.h"
#include "sandbox/cloud/cloudkey.h"

#include <mutex>

namespace Sandbox {

/// What the cloud knows, and how it answers when nothing goes wrong. Safe to use from any thread.
class CloudApi
{
public:
    using Request = Cloud::Request;
    using Reply = Cloud::Reply;
    using StationSource = std::function<QList<Cloud::Station>()>;

    Reply answer(const Request &request);

    /// The CloudPath that a request's path belongs to.
    static QString routeOf(const QString &path);

    QByteArray publicKey() const { return m_key.publicKey(); }
    void addAccount(const Cloud::Account &account);
    void setStationSource(const QString &email, const StationSource &source);
    void offerUpdate(const Cloud::Update &update);
    QString installerPath() const;
    QJsonObject grantSession(const QString &email, const QString &regionCode = {});
    void revokeSessions();
    void requireCaptcha(const QString &email);
    QString captchaAnswer() const;

private:
    enum ErrorCode {
        InvalidToken = 401,
        InvalidParameters = 10000,
        WrongPassword = 26006,
        WrongHeaders = 100024,
        CaptchaNeeded = 100032,
        WrongCaptcha = 100033,
    };

    static QJsonObject success(const QJsonValue &data);

    /// An address on this cloud, under the name by which the client knows it.
    static QString link(const Request &request, const QString &path);

    std::optional<Cloud::Account> signedInAccount(const Request &request) const;
    QList<Cloud::Station> stationsOf(const Cloud::Account &account) const;
    Cloud::Update offer() const;
    std::optional<Reply> refusalOf(const QJsonObject &signIn, const QString &password);

    Reply login(const Request &request);
    Reply captcha(const Request &request);
    Reply profile(const Request &request);
    Reply avatar(const Request &request);
    Reply printerList(const Request &request);
    Reply printPermission(const Request &request);
    Reply transferKeys(const Request &request);
    Reply updateInformation(const Request &request);
    Reply installer(const Request &request);
    Reply logUpload(const Request &request);
    Reply privacy(const Request &request);
    Reply privacyPage(const Request &request);
    Reply domain(const Request &request);

    const CloudKey m_key;

    mutable std::mutex m_mutex;
    QMap<QString, Cloud::Account> m_accounts; ///< by e-mail address, as are the next two
    QMap<QString, StationSource> m_stations;
    QMap<QString, int> m_wrongPasswords;
    QMap<QString, QString> m_sessions; ///< each token's e-mail address
    QMap<QString, QString> m_captchas; ///< the answer to each id that has not been tried
    QString m_lastCaptchaAnswer;
    Cloud::Update m_update;
};

} // namespace Sandbox
