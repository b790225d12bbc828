#include "Network/qnetworkobject.h"

#include "Common/redaction.h"
#include "Common/trace.h"
#include "Common/webaddress.h"

#include <QDesktopServices>

void QNetworkObject::requestPrivacy(const QString &type, const QString &, const QString &, int language)
{
    TV_TRACE();
    RequestHttpsObject request;
    request.url = apiUrl("/v1/overall/termsof?type=Kestrafab-privacy");
    request.method = RequestHttpsObject::Get;
    request.cmdType = SELECT_CMD_TYPE_PRIVACY;
    request.data = compactJson({{"type", type}});

    QJsonObject headers;
    getRequestJsonHeader(headers, false);
    headers.insert("Language", getServerSupportLanguageCode(language));
    appendHeaders(request, headers);
    httpsSelect->requestHttpServer(request);
}

void QNetworkObject::handlePrivacyReply(const QVariantMap &reply)
{
    const QVariantMap shown = withoutCredentials(reply);
    qDebug() << "requestPrivacy Successful!  " << shown;
    TV_LOG() << "requestPrivacy Successful!!!  " << shown;

    const QUrl page = reply.value("QUrl").toUrl();
    if (isWebAddress(page))
        QDesktopServices::openUrl(page);
}
