#pragma once

#include "ppcs/connection.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Ppcs {

/// One session: its channels, carried over one connection by a sending and a receiving thread.
///
/// The connection carries packets: the channel (1 byte), the payload's size (2 bytes, low byte first), the payload.
/// The first in each direction is on channel 255. Ours holds the target id; the printer's holds one byte, which is 0
/// if it lets us in.
class Session
{
public:
    static constexpr uint8_t channelCount = 8;

    Session() = default;
    ~Session();

    PpcsResult open(const Endpoint &endpoint, const std::string &targetId);

    /// Ends the session, or the attempt to open it, and every wait on it.
    void close();

    PpcsResult describe(PpcsSessionReport &report);
    PpcsResult count(uint8_t channel, uint32_t *unsent, uint32_t *unread);
    PpcsResult write(uint8_t channel, std::string_view bytes);
    PpcsResult read(uint8_t channel, char *bytes, int32_t &size, std::chrono::milliseconds timeout);

private:
    struct Channel
    {
        size_t unsent = 0;
        std::string unread;
    };

    PpcsResult greet(const Endpoint &endpoint, const std::string &targetId);
    PpcsResult receivePacket(uint8_t &channel, std::string &payload, Deadline deadline);
    PpcsResult deliver(uint8_t channel, const std::string &payload);
    void sendUntilEnded();
    void receiveUntilEnded();
    void end(PpcsResult reason);

    Connection m_connection;
    std::thread m_sender;
    std::thread m_receiver;

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_arrived;
    std::array<Channel, channelCount> m_channels;
    std::deque<std::string> m_outbox;
    PpcsResult m_state = ERROR_PPCS_SUCCESSFUL; ///< why the session ended, once it has
    std::string m_peerId;
    Clock::time_point m_openedAt;
};

} // namespace Ppcs
