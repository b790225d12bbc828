#pragma once

#include <QString>

#include <functional>

namespace Bench {

/// Milliseconds on a clock that all the computer's processes share.
double now();

/// This process's resident memory, in MiB.
double residentMemory();

/// Runs the event loop until the condition holds, asking after each turn, and returns the longest turn in
/// milliseconds. Ends the program if the condition never comes.
double runUntil(const std::function<bool()> &condition);

void require(bool happened, const char *what);

/// Prints one figure, and remembers whether it met its target.
void report(const QString &work, const QString &figure, const QString &floor, const QString &target, bool met);
bool allTargetsMet();

} // namespace Bench
