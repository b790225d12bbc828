/*
 * Polls a condition, at least once even with no time left, and runs the event loop between the
 * checks.
 */
#include "sandbox/base/waiting.h"

#include <QDeadlineTimer>
#include <QTest>

namespace Sandbox {

bool eventually(const std::function<bool()> &condition, int timeout)
{
    constexpr int pollInterval = 5;
    const QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(pollInterval);
    }
    return true;
}

} // namespace Sandbox
