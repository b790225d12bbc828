/*
 * Builds the surroundings for messaging tests: a broker, two simulated printers and the messaging
 * tool in a thread of its own. Calls go to the tool through its event queue, and its signals come
 * back through the queue of the test's thread, where m_receiver lives, so states and stores are
 * filled in that thread alone. hears() then walks through the stores with an index that does not
 * go back. The broker has to run before the printers are made, because they are given its port.
 */
#include "tests/Mqtt/messagingrig.h"

#include <QJsonDocument>

using Sandbox::Printer;

namespace Testing {

namespace {

bool hasFields(const QVariantMap &notice, const QVariantMap &fields)
{
    // An empty notice matches nothing, not even an empty set of fields. Further fields in the
    // notice are ignored.
    return !notice.isEmpty() && std::all_of(fields.keyBegin(), fields.keyEnd(), [&](const QString &key) {
        return notice.value(key) == fields[key];
    });
}

/// Its time stands still, and it speaks only when spoken to.
std::unique_ptr<Printer> quietPrinter(const QString &serial, Printer::Model model, const QByteArray &key,
                                      const Printer::BrokerAccess &access)
{
    Printer::Config config;
    config.serial = serial;
    config.model = model;
    config.key = key;
    config.iv = messagingIv;
    config.broker = access;
    config.timeScale = 0;
    config.reportInterval = 0;
    return std::make_unique<Printer>(config);
}

} // namespace

void writeMessagingSettings()
{
    writeFile(besideApplication("network.ini"), QByteArray("[messaging]\niv=") + messagingIv);
}

Replies printerList(const QList<std::pair<QString, QString>> &keys, const QVariant &code)
{
    QVariantList stations;
    for (const auto &[sn, key] : keys)
        stations += QVariantMap{{"station_sn", sn}, {"secret_key", key}};
    return {{SELECT_CMD_TYPE_DEVICE_LIST, {{"code", code}, {"data", stations}}}};
}

QJsonValue json(const QByteArray &text)
{
    // The brackets let a bare value be parsed: 5 becomes [5], whose element 0 is the number. Text
    // that is not valid JSON gives an undefined value.
    return QJsonDocument::fromJson('[' + text + ']').array().at(0);
}

MessagingRig::MessagingRig()
    : broker(certificates, {{"user", "user-secret"}, {"printer", "printer-secret"}})
{
    if (!broker.start())
        qFatal("There is no broker");
    writeFile(besideApplication("ca.crt"), readFile(certificates.caFile()));

    const Printer::BrokerAccess access{Sandbox::Broker::host(), broker.port(), "printer", "printer-secret",
                                       certificates.caFile()};
    first = quietPrinter("SN1", Printer::Model::W3010, firstKey, access);
    second = quietPrinter("SN2", Printer::Model::W3011, secondKey, access);

    QObject::connect(&tool, &QMqttClientTool::mqttConnectChangedSignal, &m_receiver,
                     [this](QMqttClient::ClientState state) { states += state; });
    QObject::connect(&tool, &QMqttClientTool::mqttRecvDataUpdateSignal, &m_receiver,
                     [this](const MqttNoticeMap &store) { stores += store; });
    // The tool moves before the thread starts, so init() waits in its queue and is served first
    // when the event loop runs.
    tool.moveToThread(&thread);
    call(&QMqttClientTool::init);
    thread.start();
}

MessagingRig::~MessagingRig()
{
    stopThread();
}

void MessagingRig::stopThread()
{
    // quit() ends the event loop but cannot break into a running call, hence the interruption
    // request. The thread must have ended before the members are destroyed. When a test has
    // already stopped it, the destructor's repetition has no effect.
    thread.requestInterruption();
    thread.quit();
    thread.wait();
}

ConnectInfo MessagingRig::connectInfo() const
{
    return {Sandbox::Broker::host(), broker.port(), "user", "user-secret", "", "ca.crt"};
}

bool MessagingRig::signIn()
{
    call(&QMqttClientTool::loginStatusChanged, true);
    // The keys and an empty entry for either serial number are queued ahead of the connection, so
    // the tool has them when the first notice arrives.
    call(&QMqttClientTool::httpSelectChangedSlot, printerList({{"SN1", firstKey}, {"SN2", secondKey}}));
    call(&QMqttClientTool::setMqttData, MqttNoticeMap{{"SN1", {}}, {"SN2", {}}});
    call(&QMqttClientTool::connectServer, connectInfo());
    return hearsBothPrinters();
}

bool MessagingRig::hearsBothPrinters()
{
    // The subscriptions are made in order, so that of the second printer's last topic completes them.
    if (!eventually([this] {
            return broker.log().contains("/phone/varmo/SN2/query/reply") && first->isConnected()
                   && second->isConnected();
        }))
        return false;

    // The number grows with every probe, so a notice left from an earlier round, such as before a
    // broker restart, cannot pass for this one.
    const QVariantMap probe{{"commandType", MQTT_CMD_FILE_URL}, {"probe", ++m_probe}};
    const auto isHeard = [&](Printer &printer) {
        printer.publish(QJsonObject::fromVariantMap(probe));
        return hears(printer, MQTT_CMD_FILE_URL, probe);
    };
    return isHeard(*first) && isHeard(*second);
}

bool MessagingRig::catchUp()
{
    // The queued lambda may run after this function has timed out, so it shares ownership of the
    // flag.
    const auto served = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(
        &tool, [served] { *served = true; }, Qt::QueuedConnection);
    const bool result = eventually([&] { return served->load(); });
    // Delivers the signals that the tool emitted before it set the flag, which brings states and
    // stores up to date.
    QCoreApplication::processEvents();
    return result;
}

bool MessagingRig::hears(const Printer &printer, int type, const QVariantMap &fields)
{
    return eventually([&] {
        // A match returns before the index moves on, so the same store can also satisfy the next
        // wait, for example for the other printer. Stores passed over are not examined again.
        for (; m_nextStore < stores.size(); ++m_nextStore) {
            heard = stores[m_nextStore].value(printer.config().serial).value(mqtt_command_type_e(type)).toMap();
            if (hasFields(heard, fields))
                return true;
        }
        return false;
    });
}

void SignedInMessagingTest::initTestCase()
{
    writeMessagingSettings();
}

void SignedInMessagingTest::init()
{
    m_rig = std::make_unique<MessagingRig>();
    // When this fails, Qt Test does not run the test function itself.
    QVERIFY(m_rig->signIn());
}

void SignedInMessagingTest::cleanup()
{
    m_rig.reset();
}

} // namespace Testing
