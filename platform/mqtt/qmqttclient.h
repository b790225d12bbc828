#pragma once

#include "mqtt/qmqttmessage.h"
#include "mqtt/qmqttsubscription.h"

#include <QHash>
#include <QObject>

#include <memory>

class PahoSession;
class QSslConfiguration;

/// An MQTT client over TLS, always with a clean session. No call waits for the broker, every signal is emitted in
/// the object's own thread, and the object may be destroyed in any state.
class QMqttClient : public QObject
{
    Q_OBJECT

public:
    enum ClientState { Disconnected, Connecting, Connected };
    Q_ENUM(ClientState)

    enum ClientError {
        NoError = 0,
        // The broker's reasons for refusing a connection.
        InvalidProtocolVersion = 1,
        IdRejected = 2,
        ServerUnavailable = 3,
        BadUsernameOrPassword = 4,
        NotAuthorized = 5,
        // The client's own findings.
        TransportInvalid = 256,
        ProtocolViolation = 257,
        UnknownError = 258,
        Mqtt5SpecificError = 259,
    };
    Q_ENUM(ClientError)

    enum ProtocolVersion { MQTT_3_1 = 3, MQTT_3_1_1 = 4 };

    explicit QMqttClient(QObject *parent = nullptr);
    ~QMqttClient() override;

    // These count from the next attempt to connect.
    void setHostname(const QString &hostname) { m_options.hostname = hostname; }
    void setPort(quint16 port) { m_options.port = port; }
    void setUsername(const QString &username) { m_options.username = username; }
    void setPassword(const QString &password) { m_options.password = password; }
    void setClientId(const QString &clientId) { m_options.clientId = clientId; }
    void setProtocolVersion(ProtocolVersion version) { m_options.protocolVersion = version; }
    void setKeepAlive(quint16 seconds) { m_options.keepAlive = seconds; }

    ClientState state() const { return m_state; }
    ClientError error() const { return m_error; }

    /// Starts an attempt, in place of any earlier one. The configuration's CA certificates, and no others, are
    /// trusted; the broker's chain and its name are always verified. Paho goes through the proxy that the
    /// environment names in https_proxy, whatever no_proxy says.
    ///
    /// Paho tells connections apart by socket number, so an attempt that follows at once on an abandoned one can, very
    /// rarely, get that one's answer. It then fails with TransportInvalid, and is to be tried again like any other.
    void connectToHostEncrypted(const QSslConfiguration &configuration);

    /// Ends the connection, or abandons the attempt, at once.
    void disconnectFromHost();

    /// Null when not connected or when the filter is malformed. A filter keeps its one object for the client's life.
    QMqttSubscription *subscribe(const QMqttTopicFilter &topic, quint8 qos = 0);

    /// Returns the message's id, which is 0 at QoS 0, or -1 when the message cannot be sent. Nothing is kept for a
    /// later connection.
    qint32 publish(const QMqttTopicName &topic, const QByteArray &message = {}, quint8 qos = 0, bool retain = false);

signals:
    void connected();
    void disconnected();
    void stateChanged(QMqttClient::ClientState state);
    void errorChanged(QMqttClient::ClientError error);
    void messageReceived(const QByteArray &message, const QMqttTopicName &topic = QMqttTopicName());

    // These two follow the broker's acknowledgement, so never a message at QoS 0.
    void messageStatusChanged(qint32 id, QMqtt::MessageStatus status, const QMqttMessageStatusProperties &properties);
    void messageSent(qint32 id);

private:
    friend class PahoSession;

    struct Options
    {
        QString hostname;
        quint16 port = 0;
        QString username;
        QString password;
        QString clientId;
        ProtocolVersion protocolVersion = MQTT_3_1_1;
        quint16 keepAlive = 60;
    };

    void setState(ClientState state);
    void fail(ClientError error);
    void endSession();
    void subscriptionAnswered(int request, bool granted);
    void messageAcknowledged(qint32 id);

    Options m_options;
    ClientState m_state = Disconnected;
    ClientError m_error = NoError;
    QHash<QString, QMqttSubscription *> m_subscriptions;
    QHash<int, QMqttSubscription *> m_pendingSubscriptions;

    /// Never connected. Paho stops its threads with its last handle and waits for them, which only the destructor
    /// may be made to do.
    std::shared_ptr<PahoSession> m_anchor;
    std::shared_ptr<PahoSession> m_session;
};
