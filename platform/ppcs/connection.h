#pragma once

#include "ppcs/ppcs_api.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Ppcs {

using Clock = std::chrono::steady_clock;
using Deadline = std::optional<Clock::time_point>; ///< empty for no limit

struct Endpoint
{
    std::string host;
    std::string port;

    /// Reads "host:port".
    static std::optional<Endpoint> parse(const char *text);
};

/// A TCP connection whose waits another thread can end. One thread may send while another receives.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    PpcsResult open(const Endpoint &endpoint, Deadline deadline);
    PpcsResult send(std::string_view bytes, Deadline deadline);
    PpcsResult receive(char *bytes, size_t size, Deadline deadline);

    /// Ends the present waits, and all later ones, with ERROR_PPCS_SESSION_CLOSED_CALLED.
    void interrupt();

    /// Fills in the socket and the addresses.
    void describe(PpcsSessionReport &report) const;

private:
    PpcsResult waitFor(short event, Deadline deadline) const;

    int m_socket = -1;
    int m_interruptPipe[2] = {-1, -1};
};

} // namespace Ppcs
