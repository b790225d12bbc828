/*
 * Keeps accounts, sessions and captchas, and signs clients in. login() deciphers the password,
 * lets refusalOf() judge the attempt, and on acceptance has grantSession() issue a token, which
 * signedInAccount() later turns back into the account. Each step that touches the shared maps
 * locks m_mutex for itself, so none of them may be called with it held.
 */
#include "sandbox/cloud/cloudapi.h"

#include "sandbox/cloud/pictures.h"

#include <QRandomGenerator>
#include <QUuid>

namespace Sandbox {

namespace {

constexpr int lowestCaptcha = 1000;
constexpr int highestCaptcha = 9999;

QString newId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

void CloudApi::addAccount(const Cloud::Account &account)
{
    const std::lock_guard lock(m_mutex);
    m_accounts.insert(account.email, account);
}

// Ends the program for an unknown address; login() gets here only after refusalOf() has found the
// account. Earlier tokens of the same address stay valid, because sessions are kept by token.
QJsonObject CloudApi::grantSession(const QString &email, const QString &regionCode)
{
    const std::lock_guard lock(m_mutex);
    if (!m_accounts.contains(email))
        qFatal("The cloud has no account for %s", qPrintable(email));

    const Cloud::Account account = m_accounts.value(email);
    const QString token = newId();
    m_sessions.insert(token, email);
    return success(QJsonObject{
        {"auth_token", token},
        {"user_id", account.userId},
        {"email", account.email},
        {"ab_code", regionCode.isEmpty() ? account.regionCode : regionCode},
        {"privilege", account.privileged ? 1 : 0},
    });
}

void CloudApi::revokeSessions()
{
    const std::lock_guard lock(m_mutex);
    m_sessions.clear();
}

// Puts the count at the limit, so the very next sign-in needs a captcha. A successful sign-in sets
// it back to 0.
void CloudApi::requireCaptcha(const QString &email)
{
    const std::lock_guard lock(m_mutex);
    m_wrongPasswords.insert(email, Cloud::attemptsBeforeCaptcha);
}

QString CloudApi::captchaAnswer() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastCaptchaAnswer;
}

std::optional<Cloud::Account> CloudApi::signedInAccount(const Request &request) const
{
    const std::lock_guard lock(m_mutex);
    const auto session = m_sessions.constFind(request.header("X-Auth-Token"));
    if (session == m_sessions.constEnd())
        return std::nullopt;
    return m_accounts.value(*session);
}

std::optional<CloudApi::Reply> CloudApi::refusalOf(const QJsonObject &signIn, const QString &password)
{
    const std::lock_guard lock(m_mutex);
    const QString email = signIn.value("email").toString();
    // Creates a count of 0 for a new address, even one without an account. The reference stays
    // good because the lock is held and nothing below alters this map.
    int &wrongPasswords = m_wrongPasswords[email];

    if (wrongPasswords >= Cloud::attemptsBeforeCaptcha) {
        const QString id = signIn.value("captcha_id").toString();
        if (id.isEmpty())
            return Reply::apiError(CaptchaNeeded, "captcha needed");
        // Taking the answer out makes each captcha good for one try, right or wrong. An unknown or
        // used id yields an empty string, which must be refused by itself, or a sign-in without an
        // answer would equal it.
        const QString expected = m_captchas.take(id);
        if (expected.isEmpty() || signIn.value("answer").toString() != expected)
            return Reply::apiError(WrongCaptcha, "captcha error");
    }
    // An unknown address and a wrong password get the same reply and both count. A failed captcha
    // has returned above and does not.
    if (!m_accounts.contains(email) || m_accounts.value(email).password != password) {
        ++wrongPasswords;
        return Reply::apiError(WrongPassword, "wrong account or password");
    }
    wrongPasswords = 0;
    return std::nullopt;
}

CloudApi::Reply CloudApi::login(const Request &request)
{
    if (request.header("App_name") != "kestra_fab")
        return Reply::apiError(WrongHeaders, "header parameters incorrect");

    const QJsonObject body = request.json();
    const auto password = m_key.decipher(body["password"].toString().toLatin1(),
                                         body["client_secret_info"]["public_key"].toString().toLatin1());
    // This comes before refusalOf(), so a password that cannot be deciphered does not count as a
    // wrong one.
    if (!password)
        return Reply::apiError(InvalidParameters, "the password cannot be deciphered");
    if (const auto refusal = refusalOf(body, *password))
        return *refusal;
    return Reply::json(grantSession(body["email"].toString(), body["ab"].toString()));
}

CloudApi::Reply CloudApi::captcha(const Request & /*request*/)
{
    const QString id = newId();
    // The upper bound of bounded() is exclusive, hence the + 1.
    const QString digits = QString::number(QRandomGenerator::global()->bounded(lowestCaptcha, highestCaptcha + 1));
    const QString picture = "data:image/png;base64," + captchaPicture(digits).toBase64();

    // Locked only now, so that drawing the picture holds up no other request.
    const std::lock_guard lock(m_mutex);
    m_captchas.insert(id, digits);
    m_lastCaptchaAnswer = digits;
    return Reply::json(success(QJsonObject{{"captcha_id", id}, {"item", picture}}));
}

CloudApi::Reply CloudApi::profile(const Request &request)
{
    const auto account = signedInAccount(request);
    if (!account)
        return Reply::apiError(InvalidToken, "the token is not valid");
    return Reply::json(success(QJsonObject{
        {"user_id", account->userId},
        {"email", account->email},
        {"nick_name", account->nickName},
        {"avatar", link(request, CloudPath::avatar)},
    }));
}

CloudApi::Reply CloudApi::avatar(const Request & /*request*/)
{
    Reply reply;
    reply.body = avatarPicture();
    reply.contentType = "image/png";
    return reply;
}

} // namespace Sandbox
