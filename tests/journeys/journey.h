#pragma once

#include "host/tvconst.h"
#include "sandbox/slicer/slicer.h"
#include "sandbox/slicer/user.h"
#include "sandbox/world.h"
#include "tests/support/testing.h"

namespace Testing {

/// One sitting at the slicer, with the built plugin in it. A test executable starts one World in initTestCase(), and
/// each of its tests makes a Journey there. Ending it unloads the plugin and forgets the saved sign-in; the cloud and
/// the printers stay as they were left.
class Journey
{
public:
    explicit Journey(Sandbox::World &world);
    ~Journey();

    /// Loads the plugin and shows the network tab.
    [[nodiscard]] bool start();

    /// start() and signIn().
    [[nodiscard]] bool startSignedIn();

    /// Opens the sign-in dialog as the host does, and chooses the account's region.
    [[nodiscard]] bool openSignIn();

    /// Signs in through the dialog, and waits for goesLive().
    [[nodiscard]] bool signIn();

    /// Signs out on the dialog's account page. The dialog stays open.
    [[nodiscard]] bool signOut();

    /// Waits until the plugin is on the broker, lists the printers, and has heard from each one that is online.
    [[nodiscard]] bool goesLive();

    /// The plugin's answer when the host asks.
    bool isSignedIn();

    /// The slicer's one-click print of this file, up to the press of Print in the chooser.
    [[nodiscard]] bool printOn(const QString &printerName, const QString &file);

    Sandbox::World &world;
    Sandbox::Slicer slicer;
    Sandbox::User user{slicer};
};

} // namespace Testing
