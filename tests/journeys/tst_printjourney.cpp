#include "tests/journeys/journey.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSpinBox>

using namespace Sandbox;
using namespace Testing;

using State = Printer::State;

namespace {

enum PrinterIndex { Workshop, Studio, Unlevelled, PrinterCount };

constexpr double brisk = 20;
constexpr double headlong = 100'000;

// The panel's own pacing, in milliseconds.
constexpr int commandInterval = 3000;
constexpr int startInterval = 5000;

constexpr int printControl = 1008;

/// A job that outlasts any test unless it is hurried. Its noise keeps the zip several frames long.
QByteArray gcode(quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray text = ";TIME:90000\nM140 S60\nM104 S210\n";
    for (int line = 0; line < 20'000; ++line)
        text += QString("G1 X%1 Y%2 E%3\n").arg(random.bounded(200.0)).arg(random.bounded(200.0)).arg(line).toUtf8();
    return text;
}

QString modelFile(const QString &name, const QByteArray &content)
{
    return writeFile(QDir::tempPath() + "/models/" + name, content);
}

/// Signs in, and forgets the questions that this brought.
[[nodiscard]] bool sitDown(Journey &journey)
{
    const bool signedIn = journey.startSignedIn();
    journey.user.forget();
    return signedIn;
}

} // namespace

class TestPrintJourney : public QObject
{
    Q_OBJECT

    [[nodiscard]] bool reaches(PrinterIndex index, State state)
    {
        return eventually([&] { return m_world.printer(index).state() == state; });
    }

    /// The printer has started this job and no other, and its neighbours have started none.
    void verifyOnlyJob(PrinterIndex index, const QString &name, const QByteArray &content)
    {
        QVERIFY(reaches(index, State::Printing));
        for (int other = 0; other < PrinterCount; ++other)
            QCOMPARE(m_world.printer(other).startedJobs().size(), other == index ? 1 : 0);

        const Printer::Job job = m_world.printer(index).startedJobs().first();
        QCOMPARE(job.name, name);
        QVERIFY(job.gcode == content);
        QVERIFY(User::sees("Printing..."));
        QVERIFY(User::sees(name));
        QVERIFY(eventually([] { return !User::find("ProgressDialog"); }));
    }

    World m_world;

private slots:
    void initTestCase()
    {
        World::Plan plan;
        plan.printers = {{"Workshop"}, {"Studio", Printer::Model::W3010}, {"Unlevelled"}};
        plan.timeScale = brisk;
        plan.reportInterval = 200;
        QVERIFY(m_world.start(plan));
    }

    void cleanup()
    {
        constexpr int stoppingAlert = 1;
        for (int index = 0; index < PrinterCount; ++index) {
            Printer &printer = m_world.printer(index);
            printer.receiver().clearFaults();
            printer.raiseFirmwareAlert(stoppingAlert);
            printer.setTimeScale(brisk);
            printer.clearRecords();
        }
        QDir(QDir::tempPath() + "/models").removeRecursively();
    }

    void printsTheSlicedFileWithOneClick()
    {
        Journey journey(m_world);
        QVERIFY(sitDown(journey));
        const QString usersZip = modelFile("cube,v2.zip", "the user's own");
        const QString file = modelFile("cube,v2.gcode", gcode(1));

        QVERIFY(journey.printOn("Studio", file));
        verifyOnlyJob(Studio, "cube_v2.gcode", gcode(1));
        QCOMPARE(journey.slicer.currentTab(), Slicer::NetworkTab);
        QCOMPARE(journey.user.messages(), QStringList());
        QCOMPARE(QFileInfo(file).dir().entryList(QDir::Files), QStringList({"cube,v2.gcode", "cube,v2.zip"}));
        QCOMPARE(readFile(usersZip), "the user's own");
    }

    void printsALocalFileFromThePreview()
    {
        Journey journey(m_world);
        User &user = journey.user;
        QVERIFY(sitDown(journey));
        QVERIFY(user.pickRow("Studio"));

        user.chooseNextFile(modelFile("bracket.gcode", gcode(2)));
        QVERIFY(user.click("My Computer"));
        QVERIFY(User::sees("bracket.gcode") && User::sees("210°C"));
        QVERIFY(user.click("m_printBtn"));
        verifyOnlyJob(Studio, "bracket.gcode", gcode(2));
        QCOMPARE(user.messages(), QStringList());
    }

    void printsAFileFromThePrintersStorage()
    {
        Printer &printer = m_world.printer(Studio);
        printer.storeFile(Printer::Storage::Internal, "hook.gcode", gcode(3), 1'700'000'000);
        printer.storeFile(Printer::Storage::Internal, "clip.gcode", gcode(4), 1'700'000'100);
        m_world.printer(Workshop).storeFile(Printer::Storage::Internal, "hook.gcode", gcode(5), 1'700'000'000);

        Journey journey(m_world);
        User &user = journey.user;
        QVERIFY(sitDown(journey));
        QVERIFY(user.pickRow("Studio") && user.click("Cloud") && user.pickRow("hook.gcode"));
        QVERIFY(user.click("PrintButton") && user.click("m_printBtn"));
        verifyOnlyJob(Studio, "hook.gcode", gcode(3));
        QCOMPARE(user.messages(), QStringList());
    }

    void controlsAJobToItsEnd()
    {
        Journey journey(m_world);
        User &user = journey.user;
        Printer &printer = m_world.printer(Workshop);
        QVERIFY(sitDown(journey));
        QVERIFY(journey.printOn("Workshop", modelFile("boat.gcode", gcode(6))));
        verifyOnlyJob(Workshop, "boat.gcode", gcode(6));

        QVERIFY(user.click("Edit temperatures"));
        const auto boxes = User::find("DeviceInfoWidget")->findChildren<QSpinBox *>();
        boxes.at(0)->setValue(225);
        boxes.at(1)->setValue(70);
        QVERIFY(user.click("Set temperatures"));
        QVERIFY(User::sees("225°C/225°C") && User::sees("70°C/70°C"));

        const auto command = [&](const QString &button, bool asks, State expected) {
            QTest::qWait(commandInterval);
            if (asks)
                user.answerNext("Confirm");
            return user.click(button) && reaches(Workshop, expected);
        };
        QVERIFY(command("Pause", true, State::Paused) && User::sees("Paused"));
        QVERIFY(command("Continue", false, State::Printing));
        QVERIFY(command("Stop", true, State::Stopped));
        QVERIFY(command("Reprint", true, State::Printing) && User::sees("Printing..."));
        QCOMPARE(printer.startedJobs().size(), 2);
        QVERIFY(printer.startedJobs().last().gcode == gcode(6));

        printer.setTimeScale(headlong);
        QVERIFY(User::sees("Time Saved"));
        QVERIFY(user.click("Finish"));
        QVERIFY(User::find("My Computer") && !User::find("Reprint"));
        QCOMPARE(printer.commands(printControl).size(), 4);
        QCOMPARE(m_world.printer(Studio).commands(printControl).size(), 0);
        QCOMPARE(user.messages().filter("failed", Qt::CaseInsensitive), QStringList());
    }

    void levelsAndThenPrints()
    {
        Journey journey(m_world);
        User &user = journey.user;
        Printer &printer = m_world.printer(Unlevelled);
        printer.setNeedsLevelling(true);
        printer.setTimeScale(0);
        QVERIFY(sitDown(journey));

        user.answerNext("Auto-Level");
        const QString file = modelFile("tower.gcode", gcode(7));
        QVERIFY(journey.printOn("Unlevelled", file));
        QVERIFY(User::sees("Leveling 0/49"));
        printer.setTimeScale(brisk);
        QVERIFY(User::sees("Click to create some stuff"));
        QVERIFY(!printer.needsLevelling() && printer.startedJobs().isEmpty());

        QTest::qWait(startInterval);
        QVERIFY(journey.printOn("Unlevelled", file));
        verifyOnlyJob(Unlevelled, "tower.gcode", gcode(7));
        QCOMPARE(user.messages().size(), 1);
    }

    void tellsOfACutLinkAndThenPrintsAnotherFile()
    {
        Journey journey(m_world);
        FileReceiver &receiver = m_world.printer(Workshop).receiver();
        QVERIFY(sitDown(journey));

        receiver.setFault(2, FileReceiver::Fault::Cut, 100);
        QVERIFY(journey.printOn("Workshop", modelFile("first.gcode", gcode(8))));
        QVERIFY(journey.user.readsMessage("Failed to start the print. Try again."));
        QVERIFY(!User::find("ProgressDialog"));

        receiver.clearFaults();
        QTest::qWait(startInterval);
        QVERIFY(journey.printOn("Workshop", modelFile("second.gcode", gcode(9))));
        verifyOnlyJob(Workshop, "second.gcode", gcode(9));
        QCOMPARE(journey.user.messages().size(), 1);
    }
};

TV_TEST_MAIN(TestPrintJourney)
#include "tst_printjourney.moc"
