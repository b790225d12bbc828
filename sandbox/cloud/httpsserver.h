#pragma once

#include "sandbox/cloud/cloud.h"

#include <thread>

namespace httplib {
class SSLServer;
}

namespace Sandbox {

/// Serves HTTPS on a free loopback port, one request to a connection, until it is destroyed.
class HttpsServer
{
public:
    struct Answer
    {
        Cloud::Reply reply;

        /// If set, it is called after a third of the body has gone out, and says whether the rest is to follow.
        std::function<bool()> interruption;
    };

    /// Runs on the server's threads, several at once.
    using Handler = std::function<Answer(const Cloud::Request &)>;

    HttpsServer(const Certificates &certificates, const Handler &handler);
    ~HttpsServer();
    Q_DISABLE_COPY_MOVE(HttpsServer)

    int port() const { return m_port; }

private:
    const std::unique_ptr<httplib::SSLServer> m_server;
    int m_port = 0;
    std::thread m_listener;
};

} // namespace Sandbox
