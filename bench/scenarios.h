#pragma once

#include "bench/peers.h"
#include "sandbox/slicer/slicer.h"
#include "sandbox/slicer/user.h"

namespace Bench {

/// A slicer whose user is signed in.
struct Stage
{
    /// Returns when just so many printers are on show, and all have been asked for their state.
    void showPrinters(int count);

    Peers &peers;
    Sandbox::Slicer &slicer;
    Sandbox::User &user;
};

void measureOnePrinter(Stage &stage);
void measureManyPrinters(Stage &stage);
void measurePrint(Stage &stage);

} // namespace Bench
