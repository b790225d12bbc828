#include "sandbox/cloud/httpsserver.h"

#include "sandbox/base/certificates.h"

#include <httplib.h>

#include <set>

namespace Sandbox {

namespace {

// So long that neither a busy machine nor a debugger meets it. Stopping does not wait for it.
constexpr int timeoutSeconds = 3600;
constexpr int connectionThreads = 16;

// The library's pool waits for silent peers when it stops. This one hangs up on them first.
class Connections : public httplib::ThreadPool
{
public:
    Connections()
        : ThreadPool(connectionThreads)
    {
    }

    void enqueue(std::function<void()> serve) override
    {
        ThreadPool::enqueue([this, serve] {
            current = {this, -1};
            serve();
            forgetSocket();
        });
    }

    void shutdown() override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
            for (const int socket : m_sockets)
                ::shutdown(socket, SHUT_RDWR);
        }
        ThreadPool::shutdown();
    }

    // The start of the handshake is the only moment at which the library lets its socket be seen.
    static void onTlsProgress(const SSL *session, int where, int /*result*/)
    {
        if ((where & SSL_CB_HANDSHAKE_START) && current.socket < 0)
            current.pool->rememberSocket(SSL_get_fd(session));
    }

private:
    struct Served
    {
        Connections *pool;
        int socket;
    };

    void rememberSocket(int socket)
    {
        // A duplicate, because the library's own descriptor may be closed and reused before we hear of it.
        const std::lock_guard lock(m_mutex);
        current.socket = fcntl(socket, F_DUPFD_CLOEXEC, 0);
        m_sockets.insert(current.socket);
        if (m_stopping)
            ::shutdown(socket, SHUT_RDWR);
    }

    void forgetSocket()
    {
        const std::lock_guard lock(m_mutex);
        if (m_sockets.erase(current.socket) > 0)
            close(current.socket);
    }

    static inline thread_local Served current;

    std::mutex m_mutex;
    std::set<int> m_sockets;
    bool m_stopping = false;
};

Cloud::Request toRequest(const httplib::Request &wire)
{
    Cloud::Request request;
    request.method = QByteArray::fromStdString(wire.method);
    request.path = QString::fromStdString(wire.path);
    request.target = QByteArray::fromStdString(wire.target);
    request.query.setQuery(QString(request.target).section('?', 1));
    request.body = QByteArray::fromStdString(wire.body);
    for (const auto &[name, value] : wire.headers)
        request.headers.insert(QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value));
    for (const char *addedByLibrary : {"remote_addr", "remote_port"})
        request.headers.remove(addedByLibrary);
    for (const auto &[name, part] : wire.files) {
        request.form.insert(QString::fromStdString(name),
                            {QString::fromStdString(part.filename), QByteArray::fromStdString(part.content)});
    }
    return request;
}

void write(const HttpsServer::Answer &answer, httplib::Response &wire)
{
    const Cloud::Reply &reply = answer.reply;
    wire.status = reply.status;
    for (auto header = reply.headers.begin(); header != reply.headers.end(); ++header)
        wire.set_header(header.key().constData(), header->constData());
    if (reply.body.isEmpty())
        return;

    const auto provide = [body = reply.body, interruption = answer.interruption](size_t offset, size_t length,
                                                                                 httplib::DataSink &sink) {
        const char *start = body.constData() + offset;
        const size_t first = interruption ? length / 3 : length;
        return sink.write(start, first) && (!interruption || interruption())
               && sink.write(start + first, length - first);
    };
    wire.set_content_provider(reply.body.size(), reply.contentType.constData(), provide);
}

} // namespace

HttpsServer::HttpsServer(const Certificates &certificates, const Handler &handler)
    : m_server(std::make_unique<httplib::SSLServer>(QFile::encodeName(certificates.certificateFile()).constData(),
                                                    QFile::encodeName(certificates.keyFile()).constData()))
{
    if (!m_server->is_valid())
        qFatal("The cloud cannot load its certificate");

    const auto serve = [handler](const httplib::Request &request, httplib::Response &response) {
        // Otherwise the library would cut every reply to the range asked for, whatever the handler decided.
        const_cast<httplib::Request &>(request).ranges.clear();
        write(handler(toRequest(request)), response);
    };
    m_server->Get(".*", serve).Post(".*", serve).Put(".*", serve);

    m_server->new_task_queue = [] { return new Connections; };
    SSL_CTX_set_info_callback(m_server->ssl_context(), Connections::onTlsProgress);
    m_server->set_keep_alive_max_count(1).set_keep_alive_timeout(timeoutSeconds).set_tcp_nodelay(true);
    m_server->set_read_timeout(timeoutSeconds).set_write_timeout(timeoutSeconds);

    // The library's default options would let two clouds share one port.
    m_server->set_socket_options([](socket_t) {});
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port < 0)
        qFatal("The cloud cannot listen on the loopback address");

    m_listener = std::thread([this] { m_server->listen_after_bind(); });

    // Until it runs, the server would ignore stop().
    while (!m_server->is_running())
        std::this_thread::yield();
}

HttpsServer::~HttpsServer()
{
    m_server->stop();
    m_listener.join();
}

} // namespace Sandbox
