/*
 * Loads deployment settings from an INI file over built-in defaults. fromFile() passes each value
 * through read(), which pairs a key with a rule for its text and a fallback, so a malformed entry
 * costs only itself. instance() keeps one constant copy for the life of the process, so later
 * edits to the file show only after a restart.
 */
#include "Common/settings.h"

#include "Common/trace.h"
#include "Common/webaddress.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>

namespace {

using Rule = std::function<bool(const QString &)>;

Rule matches(const QString &pattern)
{
    // Anchored, so the whole text must match and not just a part of it. The rule keeps its own
    // copy of the expression.
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return [expression](const QString &text) { return expression.match(text).hasMatch(); };
}

Rule printable(int length)
{
    // The range from space to tilde is printable ASCII, so the later toLatin1() yields exactly one
    // byte per character.
    return matches(QString("[ -~]{%1}").arg(length));
}

// Starts and ends with a letter or digit; a single character is enough.
const char hostPattern[] = "[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?";

bool isHost(const QString &text)
{
    return matches(hostPattern)(text);
}

bool isPort(const QString &text)
{
    // toUShort() gives 0 on overflow, so "70000" is refused just as "0" is. The digit pattern
    // keeps out signs and blanks.
    return matches("[0-9]+")(text) && text.toUShort() > 0;
}

bool isHostAndPort(const QString &text)
{
    // The second section is everything after the first colon, so "host:80:90" is tested as "80:90"
    // and refused, as is "host:" with nothing after it.
    return isHost(text.section(':', 0, 0)) && (!text.contains(':') || isPort(text.section(':', 1)));
}

bool isWebUrl(const QString &text)
{
    return isWebAddress(QUrl(text, QUrl::StrictMode));
}

QString read(const QSettings &file, const QString &key, const Rule &isValid, const QString &fallback = {})
{
    // QSettings makes a list of any value with a comma in it.
    const QString text = file.value(key).toStringList().join(',');
    // An absent key and an empty value both take the fallback without a log line.
    if (text.isEmpty())
        return fallback;
    if (isValid(text))
        return text;
    TV_LOG(Trace::Echo) << "network.ini: ignoring the malformed value of " << key;
    return fallback;
}

void readHosts(const QSettings &file, const QString &group, Settings::Hosts &hosts)
{
    // The defaults already in hosts serve as fallbacks, so each key can be overridden alone.
    hosts.api = read(file, group + "/api", isHostAndPort, hosts.api);
    hosts.broker = read(file, group + "/broker", isHost, hosts.broker);
    hosts.secondary = read(file, group + "/secondary", isHostAndPort, hosts.secondary);
}

} // namespace

const Settings &Settings::instance()
{
    // Initialised once, even if several threads arrive together. The application object must exist
    // by then, because the path comes from it.
    static const Settings settings = fromFile(QCoreApplication::applicationDirPath() + "/network.ini");
    return settings;
}

Settings Settings::fromFile(const QString &path)
{
    const QSettings file(path, QSettings::IniFormat);
    Settings settings;

    readHosts(file, "us", settings.us);
    readHosts(file, "eu", settings.eu);
    readHosts(file, "qa", settings.qa);

    settings.cloudPublicKey = read(file, "cloud/publicKey", matches("04[0-9A-Fa-f]{128}")).toLatin1();
    settings.brokerPort = read(file, "cloud/brokerPort", isPort, QString::number(settings.brokerPort)).toInt();
    // arg() fills in both places of %1, giving a comma-separated list of hosts. An absent key
    // gives an empty list, not one empty domain.
    settings.staffDomains =
        read(file, "cloud/staffDomains", matches(QString("%1(,%1)*").arg(hostPattern))).split(',', Qt::SkipEmptyParts);

    settings.messagingIv = read(file, "messaging/iv", printable(16)).toLatin1();

    settings.loginKeyText = read(file, "login/keyText", matches("[0-9a-f]{18}"), settings.loginKeyText);
    settings.accountHost = read(file, "login/accountHost", isHostAndPort, settings.accountHost);

    settings.olderKeyText = read(file, "olderProtocol/keyText", printable(24)).toLatin1();
    settings.olderIv = read(file, "olderProtocol/iv", printable(16)).toLatin1();
    settings.olderBinaryKey =
        QByteArray::fromHex(read(file, "olderProtocol/binaryKey", matches("[0-9A-Fa-f]{64}")).toLatin1());

    settings.probeUrl = read(file, "probe/url", isWebUrl, settings.probeUrl);
    return settings;
}

void Settings::reportMissing(const char *key)
{
    TV_LOG(Trace::Echo) << "network.ini: " << key << " is not set";
}
