#pragma once

#include <functional>

namespace Sandbox {

/// How long to wait for something that must happen, in milliseconds. It only matters when something fails, so it
/// allows for a very busy machine.
constexpr int patience = 30'000;

/// Runs the event loop until the condition holds: QVERIFY(eventually([&] { return ...; })).
[[nodiscard]] bool eventually(const std::function<bool()> &condition, int timeout = patience);

} // namespace Sandbox
