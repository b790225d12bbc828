#pragma once

#include <QObject>

/// One topic filter's standing with the broker. Made and owned by QMqttClient.
class QMqttSubscription : public QObject
{
    Q_OBJECT

public:
    enum SubscriptionState { Unsubscribed, SubscriptionPending, Subscribed, UnsubscriptionPending, Error };
    Q_ENUM(SubscriptionState)

    SubscriptionState state() const { return m_state; }

signals:
    void stateChanged(QMqttSubscription::SubscriptionState state);

private:
    friend class QMqttClient;

    explicit QMqttSubscription(QObject *parent);
    void setState(SubscriptionState state);

    SubscriptionState m_state = Unsubscribed;
};
