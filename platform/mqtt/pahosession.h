#pragma once

#include "mqtt/qmqttclient.h"

#include <QTemporaryFile>

#include <MQTTAsync.h>

#include <atomic>
#include <optional>

/// One attempt to connect, and the connection that comes of it. Paho calls back on its own threads; the session hands
/// each event to its client's thread, where those of a session that has ended meanwhile are dropped.
class PahoSession : public std::enable_shared_from_this<PahoSession>
{
public:
    explicit PahoSession(QMqttClient &client);

    /// Closes the connection. Paho does not call back afterwards. It leaks a packet that is under way, which is the
    /// price of not waiting for the broker.
    ~PahoSession();
    Q_DISABLE_COPY_MOVE(PahoSession)

    [[nodiscard]] bool connect(const QSslConfiguration &configuration);

    /// Both return the number under which the broker's answer will be reported.
    std::optional<int> subscribe(const QString &filter, int qos);
    std::optional<int> publish(const QString &topic, const QByteArray &payload, int qos, bool retain);

private:
    template <typename Event>
    static void post(void *context, Event event);

    static void onConnected(void *context, MQTTAsync_successData *response);
    static void onConnectFailed(void *context, MQTTAsync_failureData *response);
    static void onConnectionLost(void *context, char *cause);
    static int onMessage(void *context, char *topic, int topicLength, MQTTAsync_message *message);
    static void onSubscribed(void *context, MQTTAsync_successData *response);
    static void onSubscribeFailed(void *context, MQTTAsync_failureData *response);
    static void onAcknowledged(void *context, MQTTAsync_successData *response);

    bool writeTrustStore(const QSslConfiguration &configuration);

    QMqttClient &m_client;
    MQTTAsync m_handle = nullptr;
    QTemporaryFile m_trustStore;       ///< Paho takes its CA certificates from a file only
    std::atomic<qint64> m_backlog = 0; ///< bytes of messages on their way to the client's thread
};
