#pragma once

#include "sandbox/printer/printer.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

struct mosquitto;

namespace Sandbox {

/// A printer's connection to the broker. It does not use the plugin's MQTT library, whose threads and lock serve a
/// whole process: the printers would slow down the very client that they are there to try.
class BrokerLink
{
public:
    struct Handlers
    {
        std::function<void()> subscribed;
        std::function<void(const QString &topic, const QByteArray &message)> received;
    };

    BrokerLink(Printer::BrokerAccess access, const QString &topicFilter, Handlers handlers);
    ~BrokerLink();
    Q_DISABLE_COPY_MOVE(BrokerLink)

    /// Connects if need be, and serves the connection for at most this long. The handlers are called from here.
    void serve(std::chrono::milliseconds duration);

    // These two are for any thread.
    bool isSubscribed() const { return m_subscribed; }
    void publish(const QString &topic, const QByteArray &message);

private:
    bool connect();

    const Printer::BrokerAccess m_access;
    const QByteArray m_topicFilter;
    const Handlers m_handlers;

    std::mutex m_mutex; ///< keeps a publish away from a client that is being replaced
    std::unique_ptr<mosquitto, void (*)(mosquitto *)> m_client;
    std::atomic<bool> m_canPublish = false;
    std::atomic<bool> m_subscribed = false; ///< set once the handler has had its say
};

} // namespace Sandbox
