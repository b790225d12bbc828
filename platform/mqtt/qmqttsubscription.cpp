/*
 * Stores a subscription's standing, and signals only real changes, after storing them.
 */
#include "mqtt/qmqttsubscription.h"

QMqttSubscription::QMqttSubscription(QObject *parent)
    : QObject(parent)
{
}

void QMqttSubscription::setState(SubscriptionState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}
