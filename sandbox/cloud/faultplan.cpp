/*
 * Hands out planned faults, first in first out for each path, and blocks requests that are to be
 * late or held. Waiters share one condition variable, so release() and stop() wake them all and
 * each checks its own condition.
 */
#include "sandbox/cloud/faultplan.h"

#include <algorithm>

namespace Sandbox {

void FaultPlan::add(const QString &path, const Fault &fault)
{
    const std::lock_guard lock(m_mutex);
    m_faults[path].append(fault);
}

FaultPlan::Fault FaultPlan::take(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    QList<Fault> &faults = m_faults[path];
    Fault fault = faults.isEmpty() ? Fault() : faults.takeFirst();
    // Noted now, so that a release() between take() and awaitRelease() still counts: taken at 2,
    // released to 3, the wait ends at once.
    fault.releasesBefore = m_releases.value(path);
    return fault;
}

void FaultPlan::awaitDelay(const Fault &fault)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, fault.delay, [this] { return m_stopped; });
}

void FaultPlan::awaitRelease(const QString &path, const Fault &fault)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stopped || m_releases.value(path) > fault.releasesBefore; });
}

void FaultPlan::release(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    QList<Fault> &faults = m_faults[path];
    const auto waits = [](const Fault &fault) { return fault.held || fault.download == Cloud::DownloadFault::Stalled; };
    faults.erase(std::remove_if(faults.begin(), faults.end(), waits), faults.end());
    ++m_releases[path];
    m_changed.notify_all();
}

void FaultPlan::stop()
{
    const std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_changed.notify_all();
}

} // namespace Sandbox
