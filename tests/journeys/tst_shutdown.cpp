#include "tests/journeys/journey.h"

#include <QDirIterator>

using namespace Sandbox;
using namespace Testing;
using namespace TvConst;

/// The host pulls the plugin, or its window, away at the worst moments. The sanitizers do most of the checking.
class TestShutdown : public QObject
{
    Q_OBJECT

public:
    enum class Moment { SignIn, Chooser, ChooserNotice, Transfer, Alert, NetworkNotice, LogUpload };
    Q_ENUM(Moment)

private:
    static constexpr int filamentAlert = 6;

    World m_world;

    /// Brings the plugin to the moment, and runs the action there.
    [[nodiscard]] bool reach(Moment moment, Journey &journey, const std::function<void()> &action)
    {
        Cloud &cloud = m_world.cloud();
        User &user = journey.user;
        const auto done = std::make_shared<bool>(false);
        const auto act = [=](QWidget * = nullptr) {
            action();
            return *done = true;
        };
        const auto acted = [=] { return eventually([=] { return *done; }); };

        if (moment == Moment::SignIn) {
            const int before = cloud.requests(CloudPath::profile).size();
            cloud.holdNext(CloudPath::profile);
            return journey.start() && journey.openSignIn()
                   && user.enterCredentials(m_world.account().email, m_world.account().password)
                   && eventually([&] { return cloud.requests(CloudPath::profile).size() > before; }) && act();
        }
        if (!journey.startSignedIn())
            return false;

        switch (moment) {
        case Moment::Chooser:
            return openChooser(journey) && act();
        case Moment::ChooserNotice:
            user.whenShown("control::MessageDialog", act);
            return openChooser(journey) && user.pickRow("Garage") && acted();
        case Moment::Transfer:
            receiver().setFault(1, FileReceiver::Fault::Hold);
            return journey.printOn("Workshop", journey.slicer.gcodeFile())
                   && eventually([&] { return receiver().isHolding(); }) && act();
        case Moment::Alert:
            user.whenShown("control::MessageDialog", act);
            m_world.printer(0).raiseFirmwareAlert(filamentAlert);
            return acted();
        case Moment::NetworkNotice:
            user.whenShown("control::MessageDialog", act);
            cloud.failNext(CloudPath::printerList, 401);
            return user.click("Refresh") && acted();
        default:
            user.whenShown("UploadLogWidget", act);
            journey.slicer.sendFromMainWindow(Msg::LOG_UPLOAD);
            return acted();
        }
    }

    static bool openChooser(Journey &journey)
    {
        journey.slicer.sendFromPreview(Msg::A_KEY_PRINT, {{Param::A_KEY_PRINT_FILE_PATH, journey.slicer.gcodeFile()}});
        return eventually([] { return User::find("ChooseDevice"); });
    }

    FileReceiver &receiver() { return m_world.printer(0).receiver(); }

    static void addMoments()
    {
        QTest::addColumn<Moment>("moment");
        const QMetaEnum moments = QMetaEnum::fromType<Moment>();
        for (int index = 0; index < moments.keyCount(); ++index)
            QTest::newRow(moments.key(index)) << Moment(moments.value(index));
    }

private slots:
    void initTestCase()
    {
        World::Plan plan;
        plan.printers = {{"Workshop"}, {"Garage", Printer::Model::W3011, false}};
        plan.timeScale = 1000;
        QVERIFY(m_world.start(plan));
    }

    void cleanup()
    {
        m_world.cloud().release(CloudPath::profile);
        receiver().clearFaults();
        m_world.listAllPrinters();
    }

    void theHostQuitsAndLoadsThePluginAgain_data() { addMoments(); }

    void theHostQuitsAndLoadsThePluginAgain()
    {
        QFETCH(Moment, moment);
        Journey journey(m_world);
        QVERIFY(reach(moment, journey, [&] { journey.slicer.unloadPlugin(); }));

        QVERIFY(eventually([] { return !QApplication::activeModalWidget(); }));
        QVERIFY(!QDirIterator(QDir::tempPath(), {"*.zip"}, QDir::Files, QDirIterator::Subdirectories).hasNext());
        cleanup();
        QVERIFY(journey.start());
        QVERIFY(moment == Moment::SignIn ? journey.signIn() : journey.goesLive());
    }

    void theHostDeletesTheWindowsContainerFirst_data() { addMoments(); }

    void theHostDeletesTheWindowsContainerFirst()
    {
        QFETCH(Moment, moment);
        Journey journey(m_world);
        QVERIFY(reach(moment, journey, [&] { delete journey.slicer.networkWindow()->parentWidget(); }));

        cleanup();
        QVERIFY(eventually([&] { return journey.isSignedIn(); }));
        journey.slicer.sendFromMainWindow(Msg::KESTRAFAB_LOGIN);
        journey.slicer.sendFromPreview(Msg::A_KEY_PRINT, {{Param::A_KEY_PRINT_FILE_PATH, journey.slicer.gcodeFile()}});
        QVERIFY(!eventually([] { return QApplication::activeModalWidget(); }, 300));
    }

    void aPrinterIsRemovedWhileItsAlertIsOpen()
    {
        Journey journey(m_world);
        QVERIFY(reach(Moment::Alert, journey, [&] {
            m_world.cloud().setStations(m_world.account().email, {});
            QMetaObject::invokeMethod(journey.slicer.networkWindow(), "refreshBtnSignal");
            QVERIFY(eventually([] { return !User::shows("Workshop"); }));
            QApplication::activeModalWidget()->close();
        }));

        m_world.listAllPrinters();
        QVERIFY(journey.user.click("Refresh"));
        QVERIFY(journey.user.sees("Workshop"));
    }
};

TV_TEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
