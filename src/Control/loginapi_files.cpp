#include "Control/loginapi.h"

#include "Common/datafiles.h"
#include "Common/settings.h"
#include "Common/trace.h"
#include "Http/qaesencryption.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr char environmentKey[] = "environmentType";
constexpr int noStoredEnvironment = -1;

QString besideApplication(const QString &name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}

QAESEncryption loginCipher()
{
    return {QAESEncryption::AES_128, QAESEncryption::ECB, QAESEncryption::ZERO};
}

QByteArray loginKey()
{
    return QCryptographicHash::hash(Settings::instance().loginKeyText.toUtf8(), QCryptographicHash::Md5);
}

std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
    qDebug() << "Json File Open Failed !";
    return std::nullopt;
}

QJsonDocument parsed(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qDebug() << error.errorString();
    return document;
}

// Unlike QSaveFile's, a QTemporaryFile's file is closed to other users from the moment it exists.
bool replacePrivately(const QString &path, const QByteArray &content)
{
    QTemporaryFile file(path);
    if (!file.open() || file.write(content) != content.size() || !file.flush() || fsync(file.handle()) != 0
        || std::rename(QFile::encodeName(file.fileName()), QFile::encodeName(path)) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

} // namespace

QString LoginApi::getKestrafabPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DataLocation);
}

void LoginApi::readJsonFile()
{
    TV_TRACE();
    const std::optional<QByteArray> json = readWhole(besideApplication("region.json"));
    if (!json)
        return;
    regionDocument = parsed(*json);
    TV_LOG(Trace::Echo) << regionDocument;
}

void LoginApi::readVersion()
{
    TV_TRACE();
    QSettings file(besideApplication("config.ini"), QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    mVersion = file.value("/AppVersion/version").toInt();
    TV_LOG(Trace::Echo) << "Read Version: " << mVersion;
}

void LoginApi::buildLoginInfoJsonFile()
{
    TV_TRACE();
    if (!httpSelectData || !httpSelectData->contains(SELECT_CMD_TYPE_LOGIN))
        return;
    loginInfoCache.clear();

    const QByteArray json = QJsonDocument::fromVariant(replyOf(SELECT_CMD_TYPE_LOGIN)).toJson();
    qDebug() << "getKestrafabPath: " << getKestrafabPath();
    if (!QDir().mkpath(getKestrafabPath())
        || !replacePrivately(loginFilePath(), loginCipher().encode(json, loginKey()).toBase64()))
        qDebug() << "File Open Failed!";
}

void LoginApi::removeLoginInfoJsonFile()
{
    TV_TRACE();
    loginInfoCache.clear();
    QFile::remove(loginFilePath());
}

QVariant LoginApi::readLoginInfoJsonFile()
{
    TV_TRACE();
    if (loginInfoCache.isValid())
        return loginInfoCache;
    const std::optional<QByteArray> text = readWhole(loginFilePath());
    if (!text)
        return {};

    const QByteArray base64 = text->split('\0').constFirst();
    const QByteArray padded = loginCipher().decode(QByteArray::fromBase64(base64), loginKey());
    const QJsonDocument document = parsed(padded.left(padded.lastIndexOf('}') + 1));
    qDebug() << "Login Infor: \n";
    loginInfoCache = document.toVariant();
    return loginInfoCache;
}

void LoginApi::setEnvironmentToConfig(EnvironmentType type)
{
    QSettings().setValue(environmentKey, QString::number(type));
    TV_LOG() << "EnvironmentType: " << int(type);
}

int LoginApi::getEnvironmentToConfig() const
{
    return QSettings().value(environmentKey, noStoredEnvironment).toInt();
}

QString LoginApi::loginFilePath() const
{
    return getKestrafabPath() + '/' + DataFile::login;
}
