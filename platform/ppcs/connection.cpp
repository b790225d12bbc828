/*
 * Runs one IPv4 TCP connection on a non-blocking socket, so that waiting for the peer happens in
 * poll(). open(), send() and receive() all wait through waitFor(), which watches the socket
 * together with a pipe. interrupt() makes that pipe readable from another thread and so ends the
 * waits. open() must succeed before any bytes are moved.
 */
#include "ppcs/connection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>

namespace Ppcs {

namespace {

void configure(int descriptor)
{
    // Keeps programs that this process starts from inheriting the descriptor and holding the
    // connection open.
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    fcntl(descriptor, F_SETFL, O_NONBLOCK);
}

void enable(int socket, int level, int option)
{
    const int on = 1;
    setsockopt(socket, level, option, &on, sizeof on);
}

// poll() takes a negative timeout as no limit, so a deadline that has passed must give 0. Rounding
// up turns 0.4 ms into 1; as 0, it would end the wait before its deadline.
int pollTimeout(Deadline deadline)
{
    if (!deadline)
        return -1;
    return std::max(0, int(std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count()));
}

// After these errors the connection is intact, and the caller goes back to poll().
bool isTransient(int error)
{
    return error == EAGAIN || error == EINTR;
}

PpcsResult closedBy(int error)
{
    return error == ETIMEDOUT ? ERROR_PPCS_SESSION_CLOSED_TIMEOUT : ERROR_PPCS_SESSION_CLOSED_REMOTE;
}

} // namespace

std::optional<Endpoint> Endpoint::parse(const char *text)
{
    const std::string_view whole = text ? text : "";
    // Splits at the last colon: "printer:8080" gives "printer" and "8080".
    const size_t colon = whole.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;

    const std::string_view port = whole.substr(colon + 1);
    uint16_t number = 0;
    const char *const end = port.data() + port.size();
    // Text after the digits stops the parser before the end. An empty port, or one too large such
    // as "70000", leaves the number at 0, so the second test refuses it.
    if (std::from_chars(port.data(), end, number).ptr != end || number == 0)
        return std::nullopt;
    return Endpoint{std::string(whole.substr(0, colon)), std::string(port)};
}

Connection::Connection()
{
    // A constructor cannot return a result, so a failure shows as a socket of -1, which open()
    // reports.
    if (pipe(m_interruptPipe) != 0)
        return;
    for (const int descriptor : m_interruptPipe)
        configure(descriptor);

    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    if (m_socket < 0)
        return;
    configure(m_socket);
    // Each frame waits for an answer, so its last bytes must not be held back for more to come.
    enable(m_socket, IPPROTO_TCP, TCP_NODELAY);
    enable(m_socket, SOL_SOCKET, SO_KEEPALIVE);
}

Connection::~Connection()
{
    for (const int descriptor : {m_socket, m_interruptPipe[0], m_interruptPipe[1]}) {
        if (descriptor >= 0)
            close(descriptor);
    }
}

PpcsResult Connection::open(const Endpoint &endpoint, Deadline deadline)
{
    if (m_socket < 0)
        return ERROR_PPCS_MAX_SESSION;

    addrinfo wanted = {};
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(endpoint.host.c_str(), endpoint.port.c_str(), &wanted, &found) != 0)
        return ERROR_PPCS_FAIL_TO_RESOLVE_NAME;
    const std::unique_ptr<addrinfo, void (*)(addrinfo *)> address(found, freeaddrinfo);

    // A non-blocking connect normally ends with EINPROGRESS, and after EINTR it also goes on in
    // the background.
    if (connect(m_socket, address->ai_addr, address->ai_addrlen) != 0 && errno != EINPROGRESS && errno != EINTR)
        return ERROR_PPCS_DEVICE_NOT_ONLINE;
    if (const PpcsResult result = waitFor(POLLOUT, deadline))
        return result;

    // The socket becomes writable when the attempt fails as well; only SO_ERROR tells the two
    // apart.
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return ERROR_PPCS_DEVICE_NOT_ONLINE;
    return ERROR_PPCS_SUCCESSFUL;
}

PpcsResult Connection::send(std::string_view bytes, Deadline deadline)
{
    while (!bytes.empty()) {
        if (const PpcsResult result = waitFor(POLLOUT, deadline))
            return result;
        // May take only part of the bytes; the loop sends the rest under the same deadline.
        // MSG_NOSIGNAL turns a closed connection into an error instead of a signal that would end
        // the process.
        const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0)
            bytes.remove_prefix(sent);
        else if (!isTransient(errno))
            return closedBy(errno);
    }
    return ERROR_PPCS_SUCCESSFUL;
}

PpcsResult Connection::receive(char *bytes, size_t size, Deadline deadline)
{
    // The deadline covers all the bytes together. On failure the caller does not learn how many
    // had arrived.
    for (size_t done = 0; done < size;) {
        if (const PpcsResult result = waitFor(POLLIN, deadline))
            return result;
        const ssize_t received = recv(m_socket, bytes + done, size - done, 0);
        // At least one byte is asked for here, so 0 can only mean that the peer has closed its
        // side.
        if (received == 0)
            return ERROR_PPCS_SESSION_CLOSED_REMOTE;
        if (received > 0)
            done += received;
        else if (!isTransient(errno))
            return closedBy(errno);
    }
    return ERROR_PPCS_SUCCESSFUL;
}

void Connection::interrupt()
{
    // Nobody reads the byte, so the pipe stays readable for good.
    [[maybe_unused]] const ssize_t written = write(m_interruptPipe[1], "", 1);
}

void Connection::describe(PpcsSessionReport &report) const
{
    report.socket = m_socket;
    socklen_t size = sizeof(sockaddr_in);
    getpeername(m_socket, reinterpret_cast<sockaddr *>(&report.peerAddress), &size);
    getsockname(m_socket, reinterpret_cast<sockaddr *>(&report.lanAddress), &size);
    report.wanAddress = report.lanAddress;
}

PpcsResult Connection::waitFor(short event, Deadline deadline) const
{
    pollfd watched[] = {{m_interruptPipe[0], POLLIN, 0}, {m_socket, event, 0}};
    int ready = 0;
    do {
        // The timeout is worked out anew after each signal, so interruptions do not extend the
        // wait.
        ready = poll(watched, std::size(watched), pollTimeout(deadline));
    } while (ready < 0 && isTransient(errno));

    if (ready < 0)
        return ERROR_PPCS_SESSION_CLOSED_INSUFFICIENT_MEMORY;
    if (ready == 0)
        return ERROR_PPCS_TIME_OUT;
    // An interrupt wins even if the socket is ready too. An error on the socket also counts as
    // ready, and the caller's next socket call brings it out.
    return watched[0].revents ? ERROR_PPCS_SESSION_CLOSED_CALLED : ERROR_PPCS_SUCCESSFUL;
}

} // namespace Ppcs
