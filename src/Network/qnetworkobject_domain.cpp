#include "Network/qnetworkobject.h"

#include "Common/redaction.h"
#include "Common/trace.h"

void QNetworkObject::selectCurrentCountryCode(const QString &code)
{
    TV_TRACE();
    // Percent-encoding does not disarm a dot segment: a URL treats "%2E" as a dot.
    if (code == "." || code == "..")
        return;

    const QString path = "/domain/" + QString::fromLatin1(QUrl::toPercentEncoding(code));
    TV_LOG() << "Login Country Code: " << apiUrl(path);
    httpsSelect->requestHttpServer(
        cloudRequest(RequestHttpsObject::Get, SELECT_CMD_TYPE_DOMAIN, path, compactJson({})));
}

void QNetworkObject::handleDomainReply(const QVariantMap &reply)
{
    if (!isSuccessfulReply(reply))
        return;
    qDebug() << "SELECT_CMD_TYPE_DOMAIN: " << withoutCredentials(reply);
    emit setHttpSelectDataToMqttSignal(*m_httpRecvData);
}
