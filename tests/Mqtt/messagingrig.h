#pragma once

#include "Mqtt/qmqttclienttool.h"
#include "sandbox/base/broker.h"
#include "sandbox/base/certificates.h"
#include "sandbox/printer/printer.h"
#include "tests/support/testing.h"

#include <QThread>

namespace Testing {

constexpr char messagingIv[] = "0123456789abcdef";
constexpr char firstKey[] = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
constexpr char secondKey[] = "F0E1D2C3B4A5968778695A4B3C2D1E0FF0E1D2C3B4A5968778695A4B3C2D1E0F";

/// For initTestCase().
void writeMessagingSettings();

/// The replies of a cloud that lists printers with these serial numbers and keys.
Replies printerList(const QList<std::pair<QString, QString>> &keys, const QVariant &code = 0);

QJsonValue json(const QByteArray &text);

/// The messaging tool in a thread of its own, a broker, and a printer of either model, each with its own key.
class MessagingRig
{
public:
    MessagingRig();
    ~MessagingRig();

    /// Does as the controller does, and returns when the tool hears both printers.
    [[nodiscard]] bool signIn();
    [[nodiscard]] bool hearsBothPrinters();
    ConnectInfo connectInfo() const;

    /// Queues a call of one of the tool's members.
    template <typename Member, typename... Arguments>
    void call(Member member, Arguments... arguments)
    {
        QMetaObject::invokeMethod(
            &tool, [=] { (tool.*member)(arguments...); }, Qt::QueuedConnection);
    }

    /// Waits until the tool has served all that was queued before.
    [[nodiscard]] bool catchUp();

    /// Waits for the first store, from where the last wait ended, in which the printer's notice of this type has these
    /// fields, and leaves that notice in `heard`.
    [[nodiscard]] bool hears(const Sandbox::Printer &printer, int type, const QVariantMap &fields = {});

    void stopThread();

    Sandbox::Certificates certificates;
    Sandbox::Broker broker;
    std::unique_ptr<Sandbox::Printer> first;  ///< "SN1", a W3010
    std::unique_ptr<Sandbox::Printer> second; ///< "SN2", a W3011

    QThread thread;
    QMqttClientTool tool{"machine-1"};
    QList<QMqttClient::ClientState> states;
    QList<MqttNoticeMap> stores;
    QVariantMap heard;

private:
    QObject m_receiver;
    int m_nextStore = 0;
    int m_probe = 0;
};

/// The base of a test each of whose functions starts with a new rig that is signed in.
class SignedInMessagingTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<MessagingRig> m_rig;

private slots:
    void initTestCase();
    void init();
    void cleanup();
};

} // namespace Testing
