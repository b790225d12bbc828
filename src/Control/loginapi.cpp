#include "Control/loginapi.h"

#include "Common/trace.h"

LoginApi::LoginApi(QObject *parent)
    : QObject(parent)
{
    readJsonFile();
    readVersion();
}

void LoginApi::setLogin(bool login)
{
    TV_TRACE();
    loggedin = login;
    if (login)
        buildLoginInfoJsonFile();
    else
        removeLoginInfoJsonFile();
}

void LoginApi::onlinedChanged(bool online)
{
    mqttOnlined = online;
    emit onlineStateChangedSignal(online);
}

void LoginApi::setVerificationLogin(const QString &id, const QString &answer)
{
    captchaId = id;
    captchaAnswer = answer;
}

void LoginApi::selectLogin(const QString &email, const QString &password)
{
    emit selectLoginSignal(email, password);
}

QString LoginApi::getUserEmail() const
{
    return dataOf(SELECT_CMD_TYPE_USER_INFO).value("email").toString();
}

QString LoginApi::getUserName() const
{
    const QString nickName = dataOf(SELECT_CMD_TYPE_USER_INFO).value("nick_name").toString();
    if (!nickName.isEmpty())
        return nickName;
    const QString email = getUserEmail();
    return email.left(email.lastIndexOf('@'));
}

QString LoginApi::getUserId() const
{
    return dataOf(SELECT_CMD_TYPE_USER_INFO).value("user_id").toString();
}

QUrl LoginApi::getUserImage() const
{
    const QVariantMap profile = dataOf(SELECT_CMD_TYPE_USER_INFO);
    if (!profile.contains("avatar"))
        return {};
    const QUrl url(profile.value("avatar").toString());
    qDebug() << "QUrl link: " << url.isValid() << ", " << url;
    return url;
}

QString LoginApi::getAuthToken() const
{
    return dataOf(SELECT_CMD_TYPE_LOGIN).value("auth_token").toString();
}

DeviceObjectPtr LoginApi::findDeviceObject(const QString &sn) const
{
    return deviceObjectList.value(findDeviceObjectIndex(sn));
}

int LoginApi::findDeviceObjectIndex(const QString &sn) const
{
    for (int index = 0; index < deviceObjectList.size(); ++index) {
        if (deviceObjectList.at(index)->sn == sn)
            return index;
    }
    return -1;
}

void LoginApi::setCurrentDeviceObject(const DeviceObjectPtr &device)
{
    if (!device)
        return;
    TV_LOG() << "Current Sn: " << device->sn;
    TV_LOG() << "Current Name: " << device->station_name;
    currentDeviceObject = device;
    emit updateCurrentSn(device->sn);
}

void LoginApi::setCurrentDeviceFromSn(const QString &sn)
{
    if (const DeviceObjectPtr device = findDeviceObject(sn))
        currentDeviceObject = device;
}

void LoginApi::setCurrentTransferFile(const QString &path, int maxSpeed)
{
    currentTransferFile = path;
    currentDeviceMaxSpeed = maxSpeed;
}

QVariantMap LoginApi::replyOf(SELECT_CMD_TYPE kind) const
{
    return httpSelectData ? httpSelectData->value(kind) : QVariantMap();
}

QVariantMap LoginApi::dataOf(SELECT_CMD_TYPE kind) const
{
    return replyOf(kind).value("data").toMap();
}
