/*
 * Sets up a broker, printers and a cloud that share their keys and passwords, then writes the
 * files that point the application at them. The order in start() matters: printers need the
 * broker's port, and the files are written only once the printers have connected. The cloud holds
 * no list of its own here but calls stations() for the current state. Names and printers are kept
 * in two lists that must grow together.
 */
#include "sandbox/world.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>

namespace Sandbox {

namespace {

constexpr char printerUser[] = "printer";
constexpr int connectTimeout = 60'000;

struct Region
{
    const char *name;
    const char *code;
    int phoneCode;
};

constexpr Region regions[] = {
    {"Australia", "AU", 61}, {"Brazil", "BR", 55}, {"Canada", "CA", 1},          {"France", "FR", 33},
    {"Germany", "DE", 49},   {"Japan", "JP", 81},  {"United Kingdom", "GB", 44}, {World::homeRegion, "US", 1},
};

QByteArray randomDigits(int count)
{
    QByteArray digits;
    // A number below 16 written in base 16 is one character, 11 becoming "b", so the result is
    // exactly count hexadecimal digits.
    while (digits.size() < count)
        digits += QByteArray::number(QRandomGenerator::system()->bounded(16), 16);
    return digits;
}

QString besideApplication(const QString &name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}

bool writeRegions()
{
    QJsonArray rows;
    for (const Region &region : regions)
        rows.append(QJsonObject{{"name", region.name}, {"code", region.code}, {"phoneCode", region.phoneCode}});
    QFile file(besideApplication("region.json"));
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(QJsonObject{{"data", rows}}).toJson()) > 0;
}

bool writeIni(const QString &name, const QVariantMap &values)
{
    QSettings file(besideApplication(name), QSettings::IniFormat);
    // The part of a key before the slash becomes the section of the file. Keys already in the file
    // but not in values are kept.
    for (auto value = values.begin(); value != values.end(); ++value)
        file.setValue(value.key(), *value);
    // Without sync() the values could be written later, and status() would not yet know of a
    // failure.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace

// Members are initialised in the order the header declares them, so the certificates, the account
// and the password must stay above the broker and the cloud there.
World::World()
    : m_iv(randomDigits(16))
    , m_printerPassword(randomDigits(32))
    , m_broker(m_certificates, {{"qiro_" + m_account.userId, m_account.email}, {printerUser, m_printerPassword}})
    , m_cloud(m_certificates)
{
    m_cloud.addAccount(m_account);
}

World::~World() = default;

bool World::start()
{
    return start(Plan());
}

bool World::start(const Plan &plan)
{
    if (!m_broker.start())
        return false;
    for (const PrinterPlan &printer : plan.printers)
        addPrinter(printer, plan);
    listAllPrinters();

    // One deadline covers the printers together, so the wait is a minute in total and not a minute
    // for each.
    const QDeadlineTimer deadline(connectTimeout);
    for (const auto &printer : m_printers) {
        // A printer planned as offline is waited for too, as its online flag is not looked at
        // here.
        while (!printer->isConnected()) {
            if (deadline.hasExpired())
                return false;
            // Sleeping does not run this thread's event loop, so the connections have to make
            // progress on other threads.
            QThread::msleep(5);
        }
    }
    return deploy();
}

QList<Cloud::Station> World::stations() const
{
    QList<Cloud::Station> stations;
    for (const auto &printer : m_printers) {
        Cloud::Station station;
        station.sn = printer->config().serial;
        // The list's size before the append is the index of the current printer, which is why
        // m_names must have the same order as m_printers.
        station.name = m_names.at(stations.size());
        station.model = printer->modelName();
        station.secretKey = printer->config().key;
        station.linkAddress = printer->linkAddress();
        station.linkId = printer->config().linkId;
        station.transferKey = printer->config().transferKey;
        station.online = printer->isOnline();
        station.printState = int(printer->state());
        stations.append(station);
    }
    return stations;
}

void World::listAllPrinters()
{
    m_cloud.setStationSource(m_account.email, [this] { return stations(); });
}

void World::addPrinter(const PrinterPlan &printer, const Plan &plan)
{
    Printer::Config config;
    // Counted before the name is appended below, so the first printer is SN0001.
    config.serial = QString::asprintf("SN%04d", m_names.size() + 1);
    config.model = printer.model;
    config.key = randomDigits(64);
    config.iv = m_iv;
    config.linkId = "LINK-" + randomDigits(12);
    config.transferKey = randomDigits(20);
    // The printers share one broker login and one IV, while the key, link and transfer key are
    // drawn anew for each.
    config.broker = {Broker::host(), m_broker.port(), printerUser, m_printerPassword, m_certificates.caFile()};
    config.timeScale = plan.timeScale;
    config.reportInterval = plan.reportInterval;

    m_names.append(printer.name);
    m_printers.push_back(std::make_unique<Printer>(config));
    if (!printer.online)
        m_printers.back()->setOnline(false);
}

bool World::deploy() const
{
    QVariantMap settings{{"cloud/publicKey", QString(m_cloud.publicKey())},
                         {"cloud/brokerPort", QString::number(m_broker.port())},
                         {"cloud/staffDomains", "staff.example"},
                         {"messaging/iv", QString(m_iv)},
                         {"probe/url", m_cloud.url(CloudPath::privacyPage)}};
    // The three environments get the same addresses, so the application ends up at this cloud and
    // broker whichever of them it uses.
    for (const QString environment : {"us", "eu", "qa"}) {
        settings[environment + "/api"] = m_cloud.address();
        settings[environment + "/broker"] = Broker::host();
    }

    m_certificates.trust();
    // The first failure ends the chain. QFile::copy() does not overwrite, so the two certificates
    // must not be beside the application yet.
    return writeIni("network.ini", settings) && writeIni("config.ini", {{"AppVersion/version", 1000}}) && writeRegions()
           && QFile::copy(m_certificates.caFile(), besideApplication("kfab-us.crt"))
           && QFile::copy(m_certificates.caFile(), besideApplication("kfab-us-qa.crt"));
}

} // namespace Sandbox
