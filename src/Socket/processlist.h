#pragma once

#include <QString>

/// The computer's processes. No shell is involved, so names and paths are only ever plain text.
namespace ProcessList {

/// Whether some process's command line holds the name. False if the list cannot be read.
bool mentions(const QString &name);

/// Kills the processes whose program lies inside the directory, and none that merely name it in an argument.
/// Returns whether there were any, and all could be killed.
bool killAllInside(const QString &directory);

} // namespace ProcessList
