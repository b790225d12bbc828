#pragma once

#include "sandbox/cloud/cloud.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace Sandbox {

/// What is to go wrong with the coming requests to each path. Safe to use from any thread.
class FaultPlan
{
public:
    struct Fault
    {
        std::optional<Cloud::Reply> replacement;
        std::chrono::milliseconds delay{};
        bool held = false;
        Cloud::DownloadFault download = Cloud::DownloadFault::None;
        int releasesBefore = 0; ///< of its path, at the time when a request met it
    };

    void add(const QString &path, const Fault &fault);

    /// The path's next fault, or a harmless one.
    Fault take(const QString &path);

    void awaitDelay(const Fault &fault);
    void awaitRelease(const QString &path, const Fault &fault);
    void release(const QString &path);

    /// Ends every wait, now and from now on.
    void stop();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QMap<QString, QList<Fault>> m_faults;
    QMap<QString, int> m_releases;
    bool m_stopped = false;
};

} // namespace Sandbox
