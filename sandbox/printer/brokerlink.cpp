/*
 * Keeps one mosquitto client for a printer, driven by repeated calls to serve(), which connects,
 * works the network and thereby runs the handlers. Any failure discards the client, and the next
 * call begins afresh. Other threads may publish meanwhile, so the mutex and m_canPublish keep them
 * from a client that is absent or being destroyed.
 */
#include "sandbox/printer/brokerlink.h"

#include <QFile>

#include <mosquitto.h>

#include <thread>

namespace Sandbox {

namespace {

constexpr int keepAliveSeconds = 60;

} // namespace

BrokerLink::BrokerLink(Printer::BrokerAccess access, const QString &topicFilter, Handlers handlers)
    : m_access(std::move(access))
    , m_topicFilter(topicFilter.toUtf8())
    , m_handlers(std::move(handlers))
    , m_client(nullptr, mosquitto_destroy)
{
    // The library must be initialised once before its other functions are used, and that call is
    // not thread-safe.
    static std::once_flag initialised;
    std::call_once(initialised, mosquitto_lib_init);
}

BrokerLink::~BrokerLink() = default;

void BrokerLink::serve(std::chrono::milliseconds duration)
{
    if ((m_client || connect()) && mosquitto_loop(m_client.get(), duration.count(), 1) == MOSQ_ERR_SUCCESS)
        return;

    {
        // A publish() under way finishes before the client goes, and a later one finds the flag
        // lowered and never touches the null pointer.
        const std::lock_guard lock(m_mutex);
        m_canPublish = false;
        m_subscribed = false;
        m_client.reset();
    }
    // Keeps an unreachable broker from being tried in a tight loop. The lock is already released,
    // so publish() is not held up.
    std::this_thread::sleep_for(duration);
}

void BrokerLink::publish(const QString &topic, const QByteArray &message)
{
    // Whatever comes before the subscription or during an outage is dropped, not queued.
    const std::lock_guard lock(m_mutex);
    if (m_canPublish)
        mosquitto_publish(m_client.get(), nullptr, qUtf8Printable(topic), message.size(), message.constData(), 0,
                          false);
}

bool BrokerLink::connect()
{
    // Runs without the lock because m_canPublish is false whenever there is no client. A null id
    // makes the library choose one, and "this" comes back as the callbacks' context.
    m_client.reset(mosquitto_new(nullptr, true, this));
    mosquitto *client = m_client.get();
    if (!client)
        return false;

    // Needed because publish() may use the client from another thread while serve() runs the loop,
    // without the library's own thread.
    mosquitto_threaded_set(client, true);
    mosquitto_int_option(client, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_username_pw_set(client, qUtf8Printable(m_access.userName), qUtf8Printable(m_access.password));

    mosquitto_connect_callback_set(client, [](mosquitto *client, void *context, int refusal) {
        if (refusal == 0)
            mosquitto_subscribe(client, nullptr, static_cast<BrokerLink *>(context)->m_topicFilter.constData(), 0);
    });
    mosquitto_subscribe_callback_set(client, [](mosquitto *, void *context, int, int, const int *) {
        auto *link = static_cast<BrokerLink *>(context);
        // Raised before the handler runs, so that the handler can publish already; isSubscribed()
        // turns true only after it returns.
        link->m_canPublish = true;
        link->m_handlers.subscribed();
        link->m_subscribed = true;
    });
    mosquitto_message_callback_set(client, [](mosquitto *, void *context, const mosquitto_message *message) {
        // The payload is copied, since the library frees the message after the callback.
        static_cast<BrokerLink *>(context)->m_handlers.received(
            message->topic, QByteArray(static_cast<const char *>(message->payload), message->payloadlen));
    });

    // The library sets up TLS during the first connection of the process, and takes no lock for that.
    static std::mutex connecting;
    const std::lock_guard lock(connecting);
    const QByteArray caFile = QFile::encodeName(m_access.caFile);
    // Success here means that the connection was made. The broker's verdict arrives in a later
    // mosquitto_loop(), through the connect callback.
    return mosquitto_tls_set(client, caFile.constData(), nullptr, nullptr, nullptr, nullptr) == MOSQ_ERR_SUCCESS
           && mosquitto_connect(client, qUtf8Printable(m_access.host), m_access.port, keepAliveSeconds)
                  == MOSQ_ERR_SUCCESS;
}

} // namespace Sandbox
