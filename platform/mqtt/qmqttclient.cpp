/*
 * Keeps the client's state and at most one current session, whose events come back in the client's
 * thread. Ending a session also voids its late events, so a new attempt, a failure and a
 * disconnection all begin with endSession(). Receivers of signals may destroy the client or
 * restart it, which is why several methods check for that after emitting.
 */
#include "mqtt/qmqttclient.h"

#include "mqtt/pahosession.h"

#include <QPointer>

QMqttClient::QMqttClient(QObject *parent)
    : QObject(parent)
    , m_anchor(std::make_shared<PahoSession>(*this))
{
}

QMqttClient::~QMqttClient() = default;

void QMqttClient::connectToHostEncrypted(const QSslConfiguration &configuration)
{
    endSession();
    m_error = NoError;
    m_session = std::make_shared<PahoSession>(*this);
    if (!m_session->connect(configuration)) {
        // Reported later, like any other failed attempt.
        const auto report = [this, alive = std::weak_ptr(m_session)] {
            // Expired if the attempt was replaced or abandoned before the report's turn came.
            if (!alive.expired())
                fail(TransportInvalid);
        };
        QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
    }
    // Even an immediate answer from Paho is queued to this thread, so it is handled after this
    // change.
    setState(Connecting);
}

void QMqttClient::disconnectFromHost()
{
    endSession();
    setState(Disconnected);
}

QMqttSubscription *QMqttClient::subscribe(const QMqttTopicFilter &topic, quint8 qos)
{
    if (m_state != Connected || !m_session || !topic.isValid())
        return nullptr;
    const std::optional<int> request = m_session->subscribe(topic.filter(), qos);
    if (!request)
        return nullptr;

    QMqttSubscription *subscription = m_subscriptions.value(topic.filter());
    if (!subscription) {
        subscription = new QMqttSubscription(this);
        m_subscriptions.insert(topic.filter(), subscription);
    }
    // The answer cannot be missed: it is queued to this thread, and so handled after its token is
    // entered here.
    m_pendingSubscriptions.insert(*request, subscription);
    // A filter that is already granted stays Subscribed while a repeated request is under way.
    if (subscription->state() != QMqttSubscription::Subscribed)
        subscription->setState(QMqttSubscription::SubscriptionPending);
    return subscription;
}

qint32 QMqttClient::publish(const QMqttTopicName &topic, const QByteArray &message, quint8 qos, bool retain)
{
    constexpr qint32 notSent = -1;
    if (m_state != Connected || !m_session || !topic.isValid())
        return notSent;
    return m_session->publish(topic.name(), message, qos, retain).value_or(notSent);
}

void QMqttClient::setState(ClientState state)
{
    if (state == m_state)
        return;
    m_state = state;

    const QPointer<QMqttClient> alive(this);
    emit stateChanged(state);
    // If a receiver disconnects on Connected, the nested call has already emitted disconnected(),
    // and connected() must not follow it.
    if (!alive || m_state != state)
        return;
    if (state == Connected)
        emit connected();
    else if (state == Disconnected)
        emit disconnected();
}

void QMqttClient::fail(ClientError error)
{
    // With the old session gone before the signal, a session found afterwards is a receiver's new
    // attempt, which must not be set to Disconnected.
    endSession();
    m_error = error;

    // A receiver may destroy the client, or start the next attempt.
    const QPointer<QMqttClient> alive(this);
    emit errorChanged(error);
    if (alive && !m_session)
        setState(Disconnected);
}

void QMqttClient::endSession()
{
    m_session.reset();
    m_pendingSubscriptions.clear();
    for (QMqttSubscription *subscription : qAsConst(m_subscriptions))
        subscription->setState(QMqttSubscription::Unsubscribed);
}

void QMqttClient::subscriptionAnswered(int request, bool granted)
{
    // Each token is answered once; an unknown one yields null and is ignored.
    if (QMqttSubscription *subscription = m_pendingSubscriptions.take(request))
        subscription->setState(granted ? QMqttSubscription::Subscribed : QMqttSubscription::Error);
}

void QMqttClient::messageAcknowledged(qint32 id)
{
    const QPointer<QMqttClient> alive(this);
    emit messageStatusChanged(id, QMqtt::MessageStatus::Acknowledged, {});
    if (alive)
        emit messageSent(id);
}
