/*
 * Carries out the steps of a user's session for the journey tests, by clicks in the plugin's
 * windows and messages from the slicer. Steps are chained with &&, so the first that fails ends
 * the chain and the caller gets false.
 */
#include "tests/journeys/journey.h"

#include "tests/support/liveprinters.h"

#include <QStandardPaths>

using namespace Sandbox;
using namespace TvConst;

namespace Testing {

Journey::Journey(World &world)
    : world(world)
{
    slicer.show();
}

Journey::~Journey()
{
    // The plugin goes first, and the saved sign-in is removed once it is unloaded.
    slicer.unloadPlugin();
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/login.json");
}

bool Journey::start()
{
    slicer.showTab(Slicer::NetworkTab);
    return slicer.loadPlugin();
}

bool Journey::startSignedIn()
{
    return start() && signIn();
}

bool Journey::openSignIn()
{
    return user.click("Account") && user.chooseRegion(World::homeRegion);
}

bool Journey::signIn()
{
    return openSignIn() && user.enterCredentials(world.account().email, world.account().password) && goesLive();
}

bool Journey::signOut()
{
    // The plugin is asked as well, since the click alone does not prove that the account is gone.
    return user.click("Account") && user.click("Log Out") && !isSignedIn();
}

bool Journey::goesLive()
{
    return printersAreHeard(world);
}

bool Journey::isSignedIn()
{
    slicer.sendFromPreview(Msg::GET_LOGGING_STATUS);
    // The records may hold earlier answers, so the last one counts. There must be one by now, as
    // last() needs a list that is not empty.
    return slicer.received(Msg::GET_LOGGING_STATUS).last().map.value(Param::LOGGING_STATUS).toBool();
}

bool Journey::printOn(const QString &printerName, const QString &file)
{
    slicer.showTab(Slicer::PrepareTab);
    slicer.openGcode(file);
    // The chooser may open with a delay, so it is awaited before a row is picked.
    return user.click("Print") && eventually([] { return User::find("ChooseDevice"); }) && user.pickRow(printerName)
           && user.click("m_printBtn");
}

} // namespace Testing
