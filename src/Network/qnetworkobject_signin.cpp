#include "Network/qnetworkobject.h"

#include "Common/redaction.h"
#include "Common/settings.h"
#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Control/loginwidget.h"
#include "Http/ecdhhttp.h"
#include "Network/loginerrors.h"
#include "P2P/qp2pbreakpoint.h"
#include "Screens/mainwindow.h"

namespace {

/// Gives the broker connection time to come up, since a printer's status query is lost without it.
constexpr int connectionPause = 1000;

constexpr int mayChooseServer = 1;

} // namespace

void QNetworkObject::selectLoginSlot(const QString &account, const QString &password, const QString &captchaId,
                                     const QString &image)
{
    TV_TRACE();
    const int environment = m_loginApi->getCurrentEnvironment();
    TV_LOG() << "Select Environment: " << environment;
    environmentChangedSlot(environment);

    m_loginApi->setAccount(account);
    m_loginApi->setPassword(password);
    m_loginApi->setVerificationLogin(captchaId, image);

    emit loginBtnEnbaleSignal(false);
    selectLogin_v2(m_loginApi->getAccount(), m_loginApi->getPassword());
}

void QNetworkObject::verificationLoginSlot(const QString &captcha_id, const QString &answer)
{
    TV_TRACE();
    m_loginApi->setVerificationLogin(captcha_id, answer);
    selectLogin_v2(m_loginApi->getAccount(), m_loginApi->getPassword());
}

void QNetworkObject::selectLogin_v2(const QString &account, const QString &password)
{
    TV_TRACE();
    const QString path = "/v2/passport/login";
    TV_LOG() << "Login IP: " << apiUrl(path);

    const QByteArray &serverKey = Settings::instance().cloudPublicKey;
    if (serverKey.isEmpty())
        Settings::reportMissing("cloud/publicKey");
    EcdhHttp ecdh;
    const QByteArray enciphered = ecdh.encryptPassword(password, serverKey.constData());
    if (enciphered.isEmpty()) {
        // Sent empty, it would count against the account as a wrong password.
        emit m_loginApi->loginCountErrorSignal(loginErrorText(LoginErrorGeneral, {}));
        emit loginBtnEnbaleSignal(true);
        return;
    }
    TV_LOG() << "public_key: " << ecdh.getClientPublicKey();

    const QJsonObject body{
        {"email", account},
        {"password", QString::fromLatin1(enciphered)},
        {"login_id", ""},
        {"ab", m_loginApi->getCurrentRegion().isEmpty() ? QString() : m_loginApi->getCurrentRegionCode()},
        {"verify_code", ""},
        {"captcha_id", m_loginApi->getCaptchaId()},
        {"answer", m_loginApi->getCaptchaAnswer()},
        {"client_secret_info", QJsonObject{{"public_key", ecdh.getClientPublicKey()}}},
    };
    httpsSelect->requestHttpServer(
        cloudRequest(RequestHttpsObject::Post, SELECT_CMD_TYPE_LOGIN, path, compactJson(body)));
}

void QNetworkObject::selectFromGraphValidateCode()
{
    TV_TRACE();
    const RequestHttpsObject request = cloudRequest(RequestHttpsObject::Get, SELECT_CMD_TYPE_CAPTCHA,
                                                    "/v2/passport/generate/captcha", compactJson({}));
    TV_LOG() << "Login Captcha: " << request.url;
    httpsSelect->requestHttpServer(request);
}

void QNetworkObject::selectUsrInfo()
{
    TV_TRACE();
    const RequestHttpsObject request =
        cloudRequest(RequestHttpsObject::Get, SELECT_CMD_TYPE_USER_INFO, "/v1/passport/profile", compactJson({}));
    TV_LOG() << "selectUsrInfo: " << request.url;
    httpsSelect->requestHttpServer(request);
}

void QNetworkObject::handleLoginReply(const QVariantMap &reply)
{
    TV_LOG() << "Login Infor: " << withoutCredentials(reply);
    emit loginBtnEnbaleSignal(true);

    if (!isSuccessfulReply(reply)) {
        const int code = reply.value("code").toInt();
        // A reply that is neither a success nor has an error code is garbled.
        reportLoginFailure(code == 0 ? LoginErrorGeneral : code, reply.value("msg").toString());
        return;
    }

    const QVariantMap data = reply.value("data").toMap();
    if (data.contains("privilege")) {
        emit m_loginApi->privilegeChangedSignal(data.value("privilege").toInt() == mayChooseServer);
        selectUsrInfo();
    }
}

void QNetworkObject::reportLoginFailure(int code, const QString &message)
{
    if (code == LoginErrorGeneral)
        TV_LOG() << loginErrorSource(code, message);
    if (code == LoginErrorWrongPassword)
        TV_LOG() << "msg: " << message;

    const QString text = loginErrorText(code, message);
    if (!text.isEmpty())
        emit m_loginApi->loginCountErrorSignal(text);
    if (code == LoginErrorCaptchaNeeded || code == LoginErrorCaptchaWrong)
        selectFromGraphValidateCode();

    TV_LOG() << "Login Failed.";
    emit loginStateSignal(false);
    TV_LOG() << message;
}

void QNetworkObject::handleProfileReply(const QVariantMap &reply)
{
    TV_LOG() << "Query usr Infor: " << withoutCredentials(reply);
    if (!isSuccessfulReply(reply)) {
        TV_LOG() << reply.value("msg").toString();
        emit loginStateSignal(false);
        return;
    }

    emit setHttpSelectDataToMqttSignal(*m_httpRecvData);
    emit loginStateSignal(true);
    if (loginWidget)
        loginWidget->hide();

    ConnectInfo info;
    info.hostName = m_serverAddress.mqttAddress;
    info.port = Settings::instance().brokerPort;
    info.usrName = "qiro_" + m_loginApi->getUserId();
    info.password = m_loginApi->getUserEmail();
    info.clientId = mqttClientId;
    info.sslCerts = m_serverAddress.certFile;
    TV_LOG() << "clientId: " << info.clientId;
    TV_LOG() << "usrName: " << info.usrName;
    loginMqtt(info);

    QThread::msleep(connectionPause);
    selectPrintList();
}

void QNetworkObject::handleCaptchaReply(const QVariantMap &reply)
{
    emit setHttpSelectDataToMqttSignal(*m_httpRecvData);
    if (!isSuccessfulReply(reply))
        return;

    const QVariantMap data = reply.value("data").toMap();
    const QString captchaId = data.value("captcha_id").toString();
    const QString image = data.value("item").toString();
    TV_LOG() << "captcha_id: " << captchaId;
    TV_LOG() << "item: " << image;
    emit m_loginApi->verificationLoginSignal(captchaId, image);
}

void QNetworkObject::loginMqtt(const ConnectInfo &info)
{
    TV_TRACE();
    emit connectServerSignal(info);
}

void QNetworkObject::loginStateSlot(bool login)
{
    TV_TRACE();
    TV_LOG() << "Login: " << int(login);
    isLogin = login;
    emit loginStatusChangedSignal(login);
    TV_LOG() << "Login Status: " << login;
    m_loginApi->setLogin(login);
}

void QNetworkObject::logoutStateSlot()
{
    TV_TRACE();
    // The MQTT client has to know first, or it would take the disconnection for a fault and reconnect. From then
    // on it reports nothing, not even that disconnection.
    emit loginStateSignal(false);
    emit disconnectServerSignal();
    brokerLost();
    m_transferJobCancellation.cancel();

    forgetCredentials();
    removePrintersExcept({});
    loginWidgetShow();
}

void QNetworkObject::forgetCredentials()
{
    // A late reply would bring them back, or even sign the user in again.
    httpsSelect->abandonRequests(
        {SELECT_CMD_TYPE_LOGIN, SELECT_CMD_TYPE_USER_INFO, SELECT_CMD_TYPE_DEVICE_LIST, SELECT_CMD_TYPE_DSK});
    emit loginBtnEnbaleSignal(true);
    emit enableRefreshBtnSignal(true);

    clearAccountInformation();
    emit setHttpSelectDataToMqttSignal({});
    m_loginApi->setPassword({});
    p2pCtrl->setSn({}, {});
}

void QNetworkObject::loginWidgetExec()
{
    loginWidgetShow();
}

void QNetworkObject::loginWidgetShow()
{
    TV_TRACE();
    TV_LOG(Trace::Echo) << "loginWidgetShow start.";
    TV_LOG(Trace::Echo) << "login mainwindow visible: " << (mainWindow && mainWindow->isVisible());
    if (loginWidget && container() && container()->isVisible()) {
        loginWidget->clearPassword();
        loginWidget->open();
    }
    TV_LOG(Trace::Echo) << "loginWidgetShow end.";
}

void QNetworkObject::loginWidgetHide()
{
    if (loginWidget)
        loginWidget->close();
}
