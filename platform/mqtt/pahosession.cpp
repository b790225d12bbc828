/*
 * Runs one Paho handle for one connection attempt. connect() stores the CA certificates in a file
 * and starts the TLS connection; subscribe() and publish() then return the token under which the
 * answer will come. The static callbacks run on Paho's threads and do no work on the client there:
 * each goes through post(), which queues a closure to the client's thread and drops it if the
 * session has ended by then.
 */
#include "mqtt/pahosession.h"

#include <QSslConfiguration>

namespace {

// While the client's thread is busy, messages beyond this much are dropped, so that a flood cannot fill the memory.
constexpr qint64 maxBacklog = 32 * 1024 * 1024;
// Counted on top of each payload, so that a flood of empty messages reaches the limit too, after
// 32 MiB / 256 = 131072 of them.
constexpr qint64 overheadPerMessage = 256;

// Stands in the broker's answer where the granted QoS, 0 to 2, would otherwise be.
constexpr int subscriptionRefused = 0x80;

// Code 5 becomes NotAuthorized, while -1, 0 or 6 becomes TransportInvalid.
QMqttClient::ClientError connectError(int code)
{
    // Paho passes on the broker's reason, if there is one; its own codes are negative.
    const bool isRefusal = code >= QMqttClient::InvalidProtocolVersion && code <= QMqttClient::NotAuthorized;
    return isRefusal ? QMqttClient::ClientError(code) : QMqttClient::TransportInvalid;
}

// Paho leaves out a field whose pointer is null, but would send an empty string as an empty user
// name or password. The result points into the argument, which must outlive it.
const char *nullIfEmpty(const QByteArray &text)
{
    return text.isEmpty() ? nullptr : text.constData();
}

} // namespace

PahoSession::PahoSession(QMqttClient &client)
    : m_client(client)
{
    const QMqttClient::Options &options = client.m_options;
    const QByteArray address = "ssl://" + options.hostname.toUtf8() + ':' + QByteArray::number(options.port);
    // Paho copies both strings, so the temporaries may go. After a failure the null handle makes
    // connect() return false.
    if (MQTTAsync_create(&m_handle, address.constData(), options.clientId.toUtf8().constData(),
                         MQTTCLIENT_PERSISTENCE_NONE, nullptr)
        != MQTTASYNC_SUCCESS)
        m_handle = nullptr;
}

PahoSession::~PahoSession()
{
    if (m_handle)
        MQTTAsync_destroy(&m_handle);
}

bool PahoSession::connect(const QSslConfiguration &configuration)
{
    // The order matters: the temporary file has no name until it is opened, and Paho takes
    // callbacks only while the client is disconnected.
    if (!m_handle || !writeTrustStore(configuration)
        || MQTTAsync_setCallbacks(m_handle, this, onConnectionLost, onMessage, nullptr) != MQTTASYNC_SUCCESS)
        return false;

    const QByteArray trustStore = QFile::encodeName(m_trustStore.fileName());
    MQTTAsync_SSLOptions tls = MQTTAsync_SSLOptions_initializer;
    tls.trustStore = trustStore.constData();
    tls.disableDefaultTrustStore = 1;
    tls.enableServerCertAuth = 1;
    // The option above checks the certificate's chain; this one has Paho compare its name with the
    // host, so that another host's certificate from the same authority is refused.
    tls.verify = 1;

    // The options hold bare pointers, so these arrays must be locals that live until
    // MQTTAsync_connect() returns.
    const QByteArray username = m_client.m_options.username.toUtf8();
    const QByteArray password = m_client.m_options.password.toUtf8();
    MQTTAsync_connectOptions options = MQTTAsync_connectOptions_initializer;
    options.MQTTVersion = m_client.m_options.protocolVersion;
    options.keepAliveInterval = m_client.m_options.keepAlive;
    options.cleansession = 1;
    options.username = nullIfEmpty(username);
    options.password = nullIfEmpty(password);
    options.ssl = &tls;
    options.context = this;
    options.onSuccess = onConnected;
    options.onFailure = onConnectFailed;
    // True means only that the attempt has begun. Its outcome comes through onConnected() or
    // onConnectFailed().
    return MQTTAsync_connect(m_handle, &options) == MQTTASYNC_SUCCESS;
}

bool PahoSession::writeTrustStore(const QSslConfiguration &configuration)
{
    QByteArray pem;
    for (const QSslCertificate &certificate : configuration.caCertificates())
        pem += certificate.toPem();
    // Without any certificate the attempt fails here. The flush is needed because Paho opens the
    // file by name and would miss bytes still in Qt's buffer.
    return !pem.isEmpty() && m_trustStore.open() && m_trustStore.write(pem) == pem.size() && m_trustStore.flush();
}

std::optional<int> PahoSession::subscribe(const QString &filter, int qos)
{
    MQTTAsync_responseOptions response = MQTTAsync_responseOptions_initializer;
    response.context = this;
    response.onSuccess = onSubscribed;
    response.onFailure = onSubscribeFailed;
    if (MQTTAsync_subscribe(m_handle, filter.toUtf8().constData(), qos, &response) != MQTTASYNC_SUCCESS)
        return std::nullopt;
    return response.token;
}

std::optional<int> PahoSession::publish(const QString &topic, const QByteArray &payload, int qos, bool retain)
{
    MQTTAsync_responseOptions response = MQTTAsync_responseOptions_initializer;
    response.context = this;
    // Paho would report success at QoS 0 as well, once the message is written. Without the
    // callback, no acknowledgement is signalled for it.
    response.onSuccess = qos > 0 ? onAcknowledged : nullptr;
    if (MQTTAsync_send(m_handle, topic.toUtf8().constData(), payload.size(), payload.constData(), qos, retain,
                       &response)
        != MQTTASYNC_SUCCESS)
        return std::nullopt;
    return response.token;
}

template <typename Event>
void PahoSession::post(void *context, Event event)
{
    auto *session = static_cast<PahoSession *>(context);
    QMqttClient *client = &session->m_client;
    // Qt discards calls queued for a destroyed client; the weak pointer covers a session that
    // ended while its client lives on. It works only for a session held by a shared_ptr, as it
    // would otherwise be expired from the start.
    const auto deliver = [client, event, alive = session->weak_from_this()] {
        if (!alive.expired())
            event(*client);
    };
    QMetaObject::invokeMethod(client, deliver, Qt::QueuedConnection);
}

void PahoSession::onConnected(void *context, MQTTAsync_successData *)
{
    post(context, [](QMqttClient &client) { client.setState(QMqttClient::Connected); });
}

void PahoSession::onConnectFailed(void *context, MQTTAsync_failureData *response)
{
    const QMqttClient::ClientError error = connectError(response ? response->code : MQTTASYNC_FAILURE);
    post(context, [error](QMqttClient &client) { client.fail(error); });
}

void PahoSession::onConnectionLost(void *context, char *)
{
    post(context, [](QMqttClient &client) { client.fail(QMqttClient::TransportInvalid); });
}

int PahoSession::onMessage(void *context, char *topic, int topicLength, MQTTAsync_message *message)
{
    auto *session = static_cast<PahoSession *>(context);
    const qint64 weight = message->payloadlen + overheadPerMessage;
    // Between this test and the addition, the client's thread can only lower the count, so the
    // limit holds.
    if (session->m_backlog + weight <= maxBacklog) {
        session->m_backlog += weight;
        // Paho gives the length only of a topic that has a NUL in it.
        const QMqttTopicName name(QString::fromUtf8(topic, topicLength > 0 ? topicLength : -1));
        const QByteArray payload(static_cast<const char *>(message->payload), message->payloadlen);
        // The bare session pointer is usable because post() runs the closure only while the
        // session lives. The count goes down before the signal, since a receiver may end the
        // session.
        post(context, [session, weight, name, payload](QMqttClient &client) {
            session->m_backlog -= weight;
            emit client.messageReceived(payload, name);
        });
    }
    // The callback owns the message and the topic, so both are freed even when the message was
    // dropped. Returning 1 tells Paho that it is dealt with; after 0, Paho would deliver it again.
    MQTTAsync_freeMessage(&message);
    MQTTAsync_free(topic);
    return 1;
}

void PahoSession::onSubscribed(void *context, MQTTAsync_successData *response)
{
    post(context, [request = response->token, granted = response->alt.qos != subscriptionRefused](QMqttClient &client) {
        client.subscriptionAnswered(request, granted);
    });
}

void PahoSession::onSubscribeFailed(void *context, MQTTAsync_failureData *response)
{
    post(context, [request = response->token](QMqttClient &client) { client.subscriptionAnswered(request, false); });
}

void PahoSession::onAcknowledged(void *context, MQTTAsync_successData *response)
{
    post(context, [id = response->token](QMqttClient &client) { client.messageAcknowledged(id); });
}
