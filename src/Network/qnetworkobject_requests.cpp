#include "Network/qnetworkobject.h"

#include "Common/redaction.h"
#include "Common/trace.h"
#include "Control/loginapi.h"

#include <QJsonDocument>
#include <QLocale>
#include <QSettings>

namespace {

struct Language
{
    QLocale::Language language;
    const char *code;
};

constexpr Language cloudLanguages[] = {
    {QLocale::Arabic, "ar"}, {QLocale::Chinese, "zh"}, {QLocale::Dutch, "nl"},      {QLocale::English, "en"},
    {QLocale::French, "fr"}, {QLocale::German, "de"},  {QLocale::Italian, "it"},    {QLocale::Japanese, "ja"},
    {QLocale::Korean, "ko"}, {QLocale::Spanish, "es"}, {QLocale::Vietnamese, "vi"},
};

/// By the number that the host stores under "CurrentLanguage".
constexpr QLocale::Language hostLanguages[] = {QLocale::English, QLocale::Chinese, QLocale::Japanese};

} // namespace

void QNetworkObject::responseFromServer(const SELECT_CMD_TYPE &type)
{
    commandHandler(type);
}

void QNetworkObject::commandHandler(const SELECT_CMD_TYPE &type)
{
    TV_TRACE();
    if (!m_httpRecvData || !m_httpRecvData->contains(type))
        return;

    // A copy, because the entry can be removed or replaced while it is being handled.
    const QVariantMap reply = m_httpRecvData->value(type);
    TV_LOG().space() << "Query Type: " << int(type) << ", Https recv data: " << withoutCredentials(reply);

    switch (type) {
    case SELECT_CMD_TYPE_NONE:
        TV_LOG() << "Unknown Select Cmd.";
        break;
    case SELECT_CMD_TYPE_USER_INFO:
        return handleProfileReply(reply);
    case SELECT_CMD_TYPE_LOGIN:
        return handleLoginReply(reply);
    case SELECT_CMD_TYPE_DEVICE_LIST:
        return handlePrinterListReply(reply);
    case SELECT_CMD_TYPE_OTA_INFORMATION:
        return handleUpdateReply(reply);
    case SELECT_CMD_TYPE_DSK:
        return handleTransferKeysReply(reply);
    case SELECT_CMD_TYPE_DOMAIN:
        return handleDomainReply(reply);
    case SELECT_CMD_TYPE_CAPTCHA:
        return handleCaptchaReply(reply);
    case SELECT_CMD_TYPE_PRIVACY:
        return handlePrivacyReply(reply);
    case REQUEST_CMD_LOG_UPLOAD:
        return handleLogUploadReply(reply);
    default:
        break;
    }
}

void QNetworkObject::getRequestJsonHeader(QJsonObject &header, bool noContentType)
{
    header["App_version"] = m_loginApi->getAppVersion();
    header["Os_type"] = systemInfo.productType;
    header["Os_version"] = systemInfo.productVersion;
    header["Country"] = systemInfo.countryCode;
    header["App_name"] = applicationName;
    if (!noContentType)
        header["Content-Type"] = "application/json";
    header["Model_type"] = "PC";
    header["Openudid"] = systemInfo.machineUniqueId;
    header["User_country"] = m_loginApi->getCurrentRegionCode();
    header["Timezone"] = systemInfo.timeZone;

    getCurrentKestrafabLanguageCode();
    header["Language"] = systemInfo.currentLanguage;

    const QString token = m_loginApi->getAuthToken();
    if (!token.isEmpty())
        header[tokenHeader] = token;
}

void QNetworkObject::GetHttpHead(RequestHttpsObject &request, bool noContentType)
{
    QJsonObject headers;
    getRequestJsonHeader(headers, noContentType);
    appendHeaders(request, headers);
}

void QNetworkObject::insertRequestHeader(RequestHttpsObject &request)
{
    request.headers.append({QByteArray(tokenHeader), QByteArray("")});
}

void QNetworkObject::getCurrentKestrafabLanguageCode()
{
    const QVariant setting = QSettings().value("CurrentLanguage");
    const int number = setting.toInt();
    if (!setting.isValid())
        systemInfo.currentLanguage = getServerSupportLanguageCode(QLocale::system().language());
    else if (number >= 0 && number < int(std::size(hostLanguages)))
        systemInfo.currentLanguage = getServerSupportLanguageCode(hostLanguages[number]);
}

QString QNetworkObject::getServerSupportLanguageCode(int language)
{
    for (const Language &known : cloudLanguages) {
        if (known.language == language)
            return known.code;
    }
    return {};
}

QString QNetworkObject::apiUrl(const QString &path) const
{
    return "https://" + m_serverAddress.apiAddress + path;
}

RequestHttpsObject QNetworkObject::cloudRequest(RequestHttpsObject::Method method, SELECT_CMD_TYPE kind,
                                                const QString &path, const QByteArray &body)
{
    RequestHttpsObject request{apiUrl(path), method, kind, body, {}};
    GetHttpHead(request, false);
    return request;
}

QByteArray QNetworkObject::compactJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

void QNetworkObject::appendHeaders(RequestHttpsObject &request, const QJsonObject &headers)
{
    for (auto header = headers.begin(); header != headers.end(); ++header)
        request.headers.append({header.key().toUtf8(), header.value().toString().toUtf8()});
}

QString QNetworkObject::checkedAuthToken() const
{
    const QVariantMap login = isLogin ? m_httpRecvData->value(SELECT_CMD_TYPE_LOGIN) : QVariantMap();
    const QVariantMap data = login.value("data").toMap();
    const QString token = data.value("auth_token").toString();
    if (login.isEmpty())
        TV_LOG() << "Not Found Login Information.";
    else if (data.isEmpty())
        TV_LOG() << "Data Information Is Empty.";
    else if (token.isEmpty())
        TV_LOG() << "Auth Token is Empty.";
    return token;
}
