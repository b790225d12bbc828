/*
 * Runs the program in one of two roles: with Peers::serveOption it serves the peers, and otherwise
 * it starts itself again in that role, signs a user in to the slicer and measures. Arguments may
 * name the scenarios to run; without them, all three do. The exit code tells whether the reported
 * targets were met.
 */
#include "bench/figures.h"
#include "bench/scenarios.h"
#include "sandbox/base/privatehome.h"
#include "sandbox/world.h"

#include <QApplication>
#include <QListWidget>
#include <QLoggingCategory>

using namespace Bench;
using namespace Sandbox;

void Stage::showPrinters(int count)
{
    // The cloud's list has to change before the click, so that the refresh can find the new one.
    peers.list(count);
    require(user.click("Refresh"), "refreshing the printers");
    const auto *list = slicer.findChild<QListWidget *>("m_printerListWidget");
    runUntil([&] { return list->count() == count; });
    peers.awaitStatusQueries(count);

    // The last query's pause, and the answers to it.
    constexpr int settlingTime = 2000;
    runUntil([settled = now() + settlingTime] { return now() > settled; });
}

int main(int argc, char *argv[])
{
    const QString program = QFile::symLinkTarget("/proc/self/exe");
    const PrivateHome home;
    // Qt chooses its platform while the application object is constructed, so this has to be set
    // before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    QApplication::setOrganizationName("Sandbox");
    QLoggingCategory::setFilterRules("default.debug=false");
    if (QApplication::arguments().contains(Peers::serveOption))
        return Peers::serve();

    Peers peers(program);
    peers.list(1);
    Slicer slicer;
    User user(slicer);
    slicer.show();

    const Cloud::Account account;
    require(slicer.loadPlugin() && user.click("Account") && user.chooseRegion(World::homeRegion)
                && user.enterCredentials(account.email, account.password) && User::sees(Peers::printerName(0)),
            "signing in");

    Stage stage{peers, slicer, user};
    const QStringList chosen = QApplication::arguments().mid(1);
    for (const auto &[name, measure] :
         {std::pair{"notice", &measureOnePrinter}, {"fleet", measureManyPrinters}, {"print", measurePrint}}) {
        if (chosen.isEmpty() || chosen.contains(name))
            measure(stage);
    }
    return allTargetsMet() ? EXIT_SUCCESS : EXIT_FAILURE;
}
