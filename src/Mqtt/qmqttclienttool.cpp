/*
 * Looks after the MQTT client: creates and wires it, connects it over TLS, and follows sign-ins,
 * state changes and errors. init() has to run first, because the connection methods use m_client
 * and connected() uses the notice store without a null check. When a signed-in connection drops,
 * stateChanged() pauses and emits connectServerSignal, whose queued delivery runs reconnect(), and
 * that calls connectServer() with the stored m_connectInfo. Once connected, connected() renews the
 * subscriptions of the printers in the store.
 */
#include "Mqtt/qmqttclienttool.h"

#include "Common/trace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMetaEnum>
#include <QSslConfiguration>
#include <QThread>

using namespace std::chrono_literals;

namespace {

constexpr auto reconnectPause = 3s;
constexpr int keepAliveSeconds = 30;

// How long a pause or a wait goes on before it looks up.
constexpr int pollInterval = 10;

// Empty for NoError and for a value without a name, for which valueToKey() returns null.
// TransportInvalid becomes "TransportInvalid.".
QString errorText(QMqttClient::ClientError error)
{
    const char *name = QMetaEnum::fromType<QMqttClient::ClientError>().valueToKey(error);
    return name && error != QMqttClient::NoError ? QString(name) + '.' : QString();
}

// Looks for the file beside the executable. A file that cannot be opened and one without a PEM
// certificate both give an empty list, which keeps openConnection() from connecting.
QList<QSslCertificate> readCertificates(const QString &fileName)
{
    QFile file(QCoreApplication::applicationDirPath() + '/' + fileName);
    return file.open(QIODevice::ReadOnly) ? QSslCertificate::fromDevice(&file, QSsl::Pem) : QList<QSslCertificate>();
}

} // namespace

QMqttClientTool::QMqttClientTool() = default;

QMqttClientTool::QMqttClientTool(const QString &machineId, QObject *parent)
    : QObject(parent)
    , m_machineId(machineId)
{
    TV_TRACE();
}

QMqttClientTool::~QMqttClientTool() = default;

void QMqttClientTool::init()
{
    qRegisterMetaType<QMqttClient::ClientState>("QMqttClient::ClientState");
    qRegisterMetaType<QMqttTopicName>("QMqttTopicName");
    qRegisterMetaType<QMqttClient::ClientError>("QMqttClient::ClientError");
    qRegisterMetaType<MqttNoticeMap>();

    // The shared pointer and the parent both own the client. Members are destroyed before QObject
    // deletes its children, and a deleted child leaves its parent, so the client is deleted once,
    // as long as no copy of the pointer outlives this object.
    m_client = QSharedPointer<QMqttClient>::create(this);
    const QMqttClient *client = m_client.data();
    // Not queued, unlike the slots below, so getClientState() shows a change while stateChanged()
    // may still be waiting in the event queue.
    connect(client, &QMqttClient::stateChanged, this, [this](auto state) { m_clientState = state; });

    // Queued, so that no slot pauses the thread in the middle of one of the client's calls.
    constexpr auto queued = Qt::QueuedConnection;
    connect(client, &QMqttClient::messageReceived, this, &QMqttClientTool::receivedMessage, queued);
    connect(client, &QMqttClient::messageStatusChanged, this, &QMqttClientTool::messageStatusChanged, queued);
    connect(client, &QMqttClient::connected, this, &QMqttClientTool::connected, queued);
    connect(client, &QMqttClient::stateChanged, this, &QMqttClientTool::stateChanged, queued);
    connect(client, &QMqttClient::messageSent, this, &QMqttClientTool::messageSent, queued);
    connect(client, &QMqttClient::errorChanged, this, &QMqttClientTool::errorChanged, queued);
    // reconnect() takes no argument: the signal's ConnectInfo is dropped and m_connectInfo is read
    // on delivery, when it may be newer.
    connect(this, &QMqttClientTool::connectServerSignal, this, &QMqttClientTool::reconnect, queued);

    m_mqttRecvData = std::make_unique<MqttNoticeMap>();
}

QMqttClient::ClientState QMqttClientTool::getClientState() const
{
    return m_clientState;
}

void QMqttClientTool::clientMoveThread(QThread *) {}

void QMqttClientTool::connectServer(const ConnectInfo &info)
{
    TV_TRACE();
    m_connectInfo = info;
    TV_LOG() << "hostName: " << info.hostName;
    TV_LOG() << "port: " << info.port;
    TV_LOG() << "usrName: " << info.usrName;
    TV_LOG() << "clientId: " << info.clientId;
    TV_LOG() << "sslCerts: " << info.sslCerts;
    openConnection(
        {info.hostName, info.port, info.usrName, info.password, info.clientId, keepAliveSeconds, info.sslCerts});
}

void QMqttClientTool::mqttParamsChangedSlot(const MqttParam &param)
{
    TV_TRACE();
    openConnection(param);
}

void QMqttClientTool::openConnection(const MqttParam &param)
{
    // The client does not take new parameters while connected. The disconnection queues a
    // stateChanged() call, which ends in reconnect(); that tests the state again and leaves a
    // connection opened here alone.
    if (m_client->state() == QMqttClient::Connected)
        m_client->disconnectFromHost();

    m_client->setHostname(param.hostName);
    m_client->setPort(quint16(param.port));
    m_client->setUsername(param.usrName);
    m_client->setPassword(param.password);
    m_client->setClientId(param.clientId);
    m_client->setProtocolVersion(QMqttClient::MQTT_3_1_1);
    m_client->setKeepAlive(quint16(param.keepAlive));

    const QList<QSslCertificate> authorities = readCertificates(param.sslCerts);
    if (authorities.isEmpty())
        return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the default authorities instead of adding to them: the broker's certificate has to
    // lead to one from the file.
    configuration.setCaCertificates(authorities);
    m_client->connectToHostEncrypted(configuration);
}

void QMqttClientTool::reconnect()
{
    // Since the connection was lost, the user may have signed out, or in again.
    if (m_loginStatus && m_client->state() == QMqttClient::Disconnected && !isStopping())
        connectServer(m_connectInfo);
}

void QMqttClientTool::disconnectServer()
{
    TV_TRACE();
    if (m_client->state() == QMqttClient::Connected)
        m_client->disconnectFromHost();
}

void QMqttClientTool::loginStatusChanged(bool login)
{
    TV_TRACE();
    m_loginStatus = login;
    m_signedOut = !login;
    if (login)
        return;

    // Unless a sign-in comes first, the queued stateChanged() finds m_loginStatus false, so it
    // neither reports this disconnection nor asks for a new connection.
    m_client->disconnectFromHost();
    m_deviceKeys.clear();
    m_deviceKey.clear();
    const QMutexLocker lock(&m_httpSelectMutex);
    m_httpSelectData.clear();
}

void QMqttClientTool::stateChanged(QMqttClient::ClientState state)
{
    TV_TRACE();
    qDebug() << "ClientState: " << state;
    if (!m_loginStatus)
        return;

    emit mqttConnectChangedSignal(state);
    if (state == QMqttClient::Disconnected) {
        // The pause comes first, so that whatever was asked during it is served before the reconnection.
        pause(reconnectPause);
        emit connectServerSignal(m_connectInfo);
    }

    const QString text = QMetaEnum::fromType<QMqttClient::ClientState>().valueToKey(state);
    qDebug() << text;
    TV_LOG() << "ClientState:" << text;
}

void QMqttClientTool::connected()
{
    TV_TRACE();
    qDebug() << "Connected.";
    // Held across the loop, so setSubscribe() must not lock this non-recursive mutex. While
    // connected, each call makes its printer the current one, which leaves the store's last key
    // current.
    const QMutexLocker lock(&m_mqttRecvDataMutex);
    for (const QString &sn : m_mqttRecvData->keys())
        setSubscribe(sn, 0);
}

void QMqttClientTool::errorChanged(QMqttClient::ClientError error)
{
    TV_TRACE();
    qDebug() << "ClientError: " << error;
    const QString text = errorText(error);
    emit errorMessageSignal(text);
    TV_LOG() << text;
}

void QMqttClientTool::messageSent(int id)
{
    qDebug() << "Sent id: " << id;
}

void QMqttClientTool::messageStatusChanged(int, QMqtt::MessageStatus, const QMqttMessageStatusProperties &)
{
    qDebug() << "QMqtt::MessageStatus. ";
}

void QMqttClientTool::pingResponseReceived()
{
    const char text[] = "Ping Response Received.";
    TV_TRACE(text);
    qDebug() << text;
}

void QMqttClientTool::subscriptionStateChanged(QMqttSubscription::SubscriptionState state)
{
    TV_TRACE();
    qDebug() << "SubscriptionState: " << int(state);
}

// Slots of this thread can run inside this call, unlike in pause(), and a stop request does not
// end it. A negative time counts as zero.
void QMqttClientTool::sleep(int seconds)
{
    constexpr int maxProcessingTime = 100;
    const QDeadlineTimer deadline(std::chrono::seconds(qMax(seconds, 0)), Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, maxProcessingTime);
        QThread::msleep(pollInterval);
    }
}

bool QMqttClientTool::isStopping()
{
    return QThread::currentThread()->isInterruptionRequested();
}

// Blocks the thread without serving events, so queued calls wait until it returns. It sleeps in
// slices of at most 10 ms, and a stop request thus ends a 3 s pause within about one slice.
void QMqttClientTool::pause(std::chrono::milliseconds duration)
{
    const QDeadlineTimer deadline(duration, Qt::PreciseTimer);
    while (!deadline.hasExpired() && !isStopping())
        QThread::msleep(qMin<qint64>(deadline.remainingTime(), pollInterval));
}
