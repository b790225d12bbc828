/*
 * Runs a session in two phases. open() greets the peer on the calling thread and starts the
 * sending and the receiving thread only if the greeting succeeds. From then on write() cuts bytes
 * into packets for the sender's queue, and the receiver adds what arrives to its channel's unread
 * bytes, from which read() takes it. One mutex guards the channels, the queue and the state. The
 * state changes once, from success to the reason for the end, and that change wakes all waits.
 */
#include "ppcs/session.h"

#include <system_error>

namespace Ppcs {

namespace {

constexpr uint8_t greetingChannel = 255;
constexpr size_t packetHeadSize = 3;
constexpr size_t maxPayloadSize = 0xFFFF;
constexpr size_t maxBufferSize = 8 * 1024 * 1024; // of one channel, in one direction
constexpr std::chrono::seconds connectTimeout(10);

// The payload must fit the two size bytes, which open() checks and write() ensures by slicing. 300
// bytes on channel 2 get the head 2, 44, 1, as 300 = 1 * 256 + 44.
std::string packet(uint8_t channel, std::string_view payload)
{
    std::string bytes{char(channel), char(payload.size()), char(payload.size() >> 8)};
    return bytes.append(payload);
}

} // namespace

Session::~Session()
{
    // Must come before the joins, since the threads' loops return only once the session has ended
    // or the connection has failed.
    close();
    for (std::thread *thread : {&m_sender, &m_receiver}) {
        if (thread->joinable())
            thread->join();
    }
}

PpcsResult Session::open(const Endpoint &endpoint, const std::string &targetId)
{
    if (targetId.empty() || targetId.size() > maxPayloadSize)
        return ERROR_PPCS_INVALID_ID;

    const PpcsResult result = greet(endpoint, targetId);
    if (result == ERROR_PPCS_SESSION_CLOSED_CALLED)
        return ERROR_PPCS_USER_CONNECT_BREAK;
    if (result == ERROR_PPCS_SESSION_CLOSED_REMOTE)
        return ERROR_PPCS_DEVICE_NOT_ONLINE;
    if (result != ERROR_PPCS_SUCCESSFUL)
        return result;

    const std::lock_guard lock(m_mutex);
    // "ab:cd" is kept as "ab". Without a colon, find() returns npos and the whole id stays.
    m_peerId = targetId.substr(0, targetId.find(':'));
    m_openedAt = Clock::now();
    try {
        m_sender = std::thread(&Session::sendUntilEnded, this);
        m_receiver = std::thread(&Session::receiveUntilEnded, this);
    } catch (const std::system_error &) {
        return ERROR_PPCS_FAIL_TO_CREATE_THREAD;
    }
    return ERROR_PPCS_SUCCESSFUL;
}

void Session::close()
{
    end(ERROR_PPCS_SESSION_CLOSED_CALLED);
}

PpcsResult Session::describe(PpcsSessionReport &report)
{
    const std::lock_guard lock(m_mutex);
    report = {};
    m_connection.describe(report);
    report.secondsConnected = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - m_openedAt).count();
    // copy() adds no terminator. The report was cleared above, so the byte left over ends the
    // text, even when a long id is cut.
    m_peerId.copy(report.peerId, sizeof report.peerId - 1);
    return m_state;
}

// Either pointer may be null. The channel must be below channelCount, as the index is not checked.
PpcsResult Session::count(uint8_t channel, uint32_t *unsent, uint32_t *unread)
{
    const std::lock_guard lock(m_mutex);
    if (unsent)
        *unsent = m_channels[channel].unsent;
    if (unread)
        *unread = m_channels[channel].unread.size();
    return m_state;
}

PpcsResult Session::write(uint8_t channel, std::string_view bytes)
{
    const std::lock_guard lock(m_mutex);
    if (m_state != ERROR_PPCS_SUCCESSFUL)
        return m_state;
    // All or nothing: with 8 bytes of room left, 8 bytes are taken, but of 9 none is queued.
    if (m_channels[channel].unsent + bytes.size() > maxBufferSize)
        return ERROR_PPCS_REMOTE_SITE_BUFFER_FULL;

    m_channels[channel].unsent += bytes.size();
    // 70,000 bytes become packets of 65,535 and 4,465 bytes.
    for (size_t start = 0; start < bytes.size(); start += maxPayloadSize)
        m_outbox.push_back(packet(channel, bytes.substr(start, maxPayloadSize)));
    m_queued.notify_one();
    return ERROR_PPCS_SUCCESSFUL;
}

// Waits until all the wanted bytes are there, the session ends or the time is up, then hands over
// what there is. If 4 of 10 bytes came in time, size becomes 4 and the result is a timeout.
PpcsResult Session::read(uint8_t channel, char *bytes, int32_t &size, std::chrono::milliseconds timeout)
{
    const size_t wanted = size;
    std::unique_lock lock(m_mutex);
    std::string &unread = m_channels[channel].unread;
    m_arrived.wait_for(lock, timeout, [&] { return unread.size() >= wanted || m_state != ERROR_PPCS_SUCCESSFUL; });

    const size_t delivered = unread.copy(bytes, wanted);
    unread.erase(0, delivered);
    size = int32_t(delivered);
    // A full read succeeds even after the session's end, so bytes that arrived before it are not
    // lost.
    if (delivered == wanted)
        return ERROR_PPCS_SUCCESSFUL;
    return m_state == ERROR_PPCS_SUCCESSFUL ? ERROR_PPCS_TIME_OUT : m_state;
}

PpcsResult Session::greet(const Endpoint &endpoint, const std::string &targetId)
{
    // One deadline for all three steps: connecting, sending and the answer share the ten seconds.
    const Deadline deadline = Clock::now() + connectTimeout;
    if (const PpcsResult result = m_connection.open(endpoint, deadline))
        return result;
    if (const PpcsResult result = m_connection.send(packet(greetingChannel, targetId), deadline))
        return result;

    uint8_t channel = 0;
    std::string answer;
    if (const PpcsResult result = receivePacket(channel, answer, deadline))
        return result;
    if (channel != greetingChannel || answer.size() != 1)
        return ERROR_PPCS_DEVICE_NOT_ONLINE;
    return answer.front() == 0 ? ERROR_PPCS_SUCCESSFUL : ERROR_PPCS_INVALID_ID;
}

PpcsResult Session::receivePacket(uint8_t &channel, std::string &payload, Deadline deadline)
{
    // Unsigned, because a signed byte of 0x80 or more would turn negative and spoil the size.
    uint8_t head[packetHeadSize] = {};
    if (const PpcsResult result = m_connection.receive(reinterpret_cast<char *>(head), sizeof head, deadline))
        return result;
    channel = head[0];
    payload.resize(head[1] | head[2] << 8);
    return m_connection.receive(payload.data(), payload.size(), deadline);
}

PpcsResult Session::deliver(uint8_t channel, const std::string &payload)
{
    // Channel 255 is refused here too: it is valid only in the greeting, which greet() reads
    // itself.
    if (channel >= channelCount)
        return ERROR_PPCS_SESSION_CLOSED_REMOTE;

    const std::lock_guard lock(m_mutex);
    std::string &unread = m_channels[channel].unread;
    if (unread.size() + payload.size() > maxBufferSize)
        return ERROR_PPCS_SESSION_CLOSED_INSUFFICIENT_MEMORY;
    unread += payload;
    // Readers of different channels share this condition, so waking just one could wake the wrong
    // one.
    m_arrived.notify_all();
    return ERROR_PPCS_SUCCESSFUL;
}

void Session::sendUntilEnded()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_queued.wait(lock, [this] { return !m_outbox.empty() || m_state != ERROR_PPCS_SUCCESSFUL; });
        if (m_state != ERROR_PPCS_SUCCESSFUL)
            return;
        const std::string bytes = std::move(m_outbox.front());
        m_outbox.pop_front();

        // Sending can block, and read(), write() and deliver() need the mutex meanwhile.
        lock.unlock();
        // A broken connection is the receiver's to report, once it has delivered what the peer sent before the break.
        if (m_connection.send(bytes, std::nullopt) != ERROR_PPCS_SUCCESSFUL)
            return;
        lock.lock();
        // Subtracted only after the send, so count() includes the packet under way. The head was
        // never counted.
        m_channels[uint8_t(bytes.front())].unsent -= bytes.size() - packetHeadSize;
    }
}

void Session::receiveUntilEnded()
{
    uint8_t channel = 0;
    std::string payload;
    PpcsResult result = ERROR_PPCS_SUCCESSFUL;
    while (result == ERROR_PPCS_SUCCESSFUL) {
        result = receivePacket(channel, payload, std::nullopt);
        if (result == ERROR_PPCS_SUCCESSFUL)
            result = deliver(channel, payload);
    }
    // If close() came first, its reason stays.
    end(result);
}

void Session::end(PpcsResult reason)
{
    // Changing the state under the mutex keeps a waiting thread from missing the notice between
    // its check and its sleep.
    const std::lock_guard lock(m_mutex);
    if (m_state != ERROR_PPCS_SUCCESSFUL)
        return;
    m_state = reason;
    m_connection.interrupt();
    m_queued.notify_all();
    m_arrived.notify_all();
}

} // namespace Ppcs
