/*
 * Tests which page a printer's state brings up and how local files travel from the file dialog to
 * the preview and the print command. Preview connects to the address in the page's request, hands
 * over a widget and answers each load through a remote object. choose() answers the modal file
 * dialog, and makeFile() builds sound and broken archives with shell scripts. Several tests
 * destroy the page in the middle of one of its own calls, which a nested event loop or a direct
 * slot makes possible.
 */
#include "Screens/printcontrolpage.h"

#include "host/progressdialog.h"
#include "host/tvconst.h"
#include "rep_fdmrpc_replica.h"
#include "tests/Screens/printerpage.h"
#include "tests/support/widgets.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace Testing;

// Lets PrintMode serve as a test column and be read with QFETCH. It has to stand outside any
// namespace and before the first such use.
Q_DECLARE_METATYPE(PrintMode)

namespace {

/// The host's end of a page's preview.
struct Preview
{
    explicit Preview(const PrinterPage &printer)
    {
        // The page must have sent its preview request by now, as first() needs an entry.
        node.connectToNode(printer.previewRequests.first().map.value(TvConst::Param::HOST_ADDRESS).toString());
        replica.reset(node.acquire<fdmRpcReplica>());
        QObject::connect(replica.get(), &fdmRpcReplica::msgFromFdmGcodePaser, [this](const QString &path) {
            loaded << readFile(path);
            onLoad();
            replica->msgFromGcodepreview(100);
        });
    }

    /// Hands over a new widget, and waits until the page has taken it.
    [[nodiscard]] bool attach(const QString &name = "preview")
    {
        auto *widget = new QWidget;
        widget->setObjectName(name);
        // The address crosses as a plain number, which works only because both ends run in one
        // process.
        const QVariant address = quint64(reinterpret_cast<quintptr>(widget));
        if (!eventually([&] { return replica->isInitialized(); }))
            return false;
        replica->pushWid(address);
        // A push returns before the page has acted on it. Once passParams holds the address, the
        // page has dealt with the widget.
        return eventually([&] { return replica->passParams() == address; });
    }

    void pushCompletion(const QList<bool> &values) const
    {
        for (const bool value : values)
            replica->pushGcodeComplete(value);
    }

    QRemoteObjectNode node;
    std::unique_ptr<fdmRpcReplica> replica;
    // When a load reports more than once the later value counts, so false followed by true is a
    // success.
    std::function<void()> onLoad = [this] { pushCompletion({false, true}); };
    QByteArrayList loaded;
};

/// Presses "My Computer" and does something to the file dialog, if one opens.
void withFileDialog(const PrinterPage &printer, const std::function<void(QFileDialog *)> &action)
{
    // An open dialog blocks click(), so the action is queued first and runs inside the dialog's
    // event loop. If click() returns without running one, this object is destroyed, the timer is
    // dropped with it and the action never runs.
    QObject untilAnswered;
    QTimer::singleShot(0, &untilAnswered, [&] { action(printer.page->findChild<QFileDialog *>()); });
    printer.click("My Computer");
}

void choose(const PrinterPage &printer, const QString &path)
{
    withFileDialog(printer, [&](QFileDialog *dialog) {
        dialog->findChild<QLineEdit *>("fileNameEdit")->setText(path);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual and
        // still reaches the file dialog's version.
        static_cast<QDialog *>(dialog)->accept();
    });
}

/// Runs a shell script in the folder, in which "$1" is the file to make. Returns that file's path.
QString makeFile(const QTemporaryDir &folder, const QString &name, const QString &script)
{
    QProcess shell;
    shell.setWorkingDirectory(folder.path());
    // -e stops at the first failing command. The second "sh" fills $0, so the path becomes $1.
    shell.start("sh", {"-ec", script, "sh", folder.filePath(name)});
    if (!shell.waitForFinished(patience) || shell.exitCode() != 0)
        qFatal("%s: %s", qPrintable(script), shell.readAllStandardError().constData());
    return folder.filePath(name);
}

const QString goodArchive = R"(echo G1 > a.gcode; tar czf "$1" a.gcode)";

QDir dataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString labelText(const PrinterPage &printer, const QString &name)
{
    return printer.page->findChild<QLabel *>(name)->text();
}

} // namespace

class TestPrintControlPage : public QObject
{
    Q_OBJECT

private slots:
    void showsThePageForThePrintersState_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<PrintMode>("mode");
        QTest::addColumn<QString>("page");
        const auto row = [](const char *name, bool online, PrintMode mode, const QString &page) {
            QTest::newRow(name) << online << mode << page;
        };
        row("offline", false, LocalGcodeFile, "m_networkOutPage");
        row("nothing chosen", true, NoPrintFile, "m_chooseFilePage");
        row("sliced by the host", true, HostSlicedFile, "VaildGcodeWidget");
        row("stored on the printer", true, PrinterStorageFile, "VaildGcodeWidget");
        row("started elsewhere", true, ExternalJob, "VaildGcodeWidget");
        // There is no preview widget to switch to, so the page that the test set beforehand stays
        // on show.
        row("local file, but no preview yet", true, LocalGcodeFile, "m_addDevicePage");
    }

    void showsThePageForThePrintersState()
    {
        QFETCH(bool, online);
        QFETCH(PrintMode, mode);

        const PrinterPage printer;
        // Only the last row expects this page, so the others can pass only if updateDeviceState()
        // switches away from it.
        printer.page->setCurrentPageIndex(AddDevicePage);
        printer.device->onlined = online;
        printer.device->printMode = mode;
        printer.page->updateDeviceState();
        QTEST(printer.shown(), "page");
    }

    void aPageWithoutAPrinterIgnoresEverything()
    {
        PrintControlPage page(nullptr);
        page.setParameter(QSharedPointer<LoginApi>::create(), nullptr);
        page.updateDeviceState();
        page.openSelectedFileWidget({});
        page.queryDeviceFileListFeedBackSlot({});
        page.messageBox("unheard");
        for (const int noPage : {-1, 3, 5})
            page.switchSelectWidget(noPage);

        QVERIFY(page.getCurrentDeviceSn().isEmpty());
        // The page itself is never shown, so isVisible() would be false for all its children.
        QVERIFY(page.findChild<QWidget *>("m_addDevicePage")->isVisibleTo(&page));
        QVERIFY(!page.findChild<QDialog *>());
    }

    void followsALanguageChange()
    {
        const PrinterPage printer;
        const auto picture = [&] {
            return printer.page->findChild<QWidget *>("VaildGcodeWidget")->findChild<QLabel *>()->pixmap({}).toImage();
        };
        QCOMPARE(picture(), QPixmap(":/images/gCodeFileNull.png").toImage());

        // The setting must be in place before the language switch, because the picture is chosen
        // while the page handles that. It is removed straight afterwards so that it does not reach
        // later tests.
        QSettings().setValue("CurrentLanguage", 2);
        const MarkedLanguage language;
        QSettings().remove("CurrentLanguage");

        QCOMPARE(picture(), QPixmap(":/images/gCodeFileNull-jp.png").toImage());
        for (const char *name : {"m_addDevicePage", "m_networkOutPage", "m_chooseFilePage"}) {
            const QStringList texts = textsOf(*child<QWidget>(*printer.page, name));
            // filter() keeps only the marked texts, so equality means that no text on the page was
            // left untranslated.
            QCOMPARE(texts.filter("[PrintControlPage] "), texts);
        }
    }

    void asksForAPreviewAndShowsTheNewestRealWidget()
    {
        const PrinterPage printer;
        QCOMPARE(printer.previewRequests.size(), 1);
        const PluginMessageData request = printer.previewRequests.first();
        QCOMPARE(QStringList({request.from, request.dest, request.msg}),
                 QStringList({"RudIziduvi", "FdmGcodeParser", "OpenPreviewInNetwork"}));
        QCOMPARE(request.map.keys(), QStringList({"gcodeFile", "hostAddress"}));
        QVERIFY(request.map["hostAddress"].toString().contains(QRegularExpression("^local:[0-9a-f]{32}$")));

        Preview preview(printer);
        QVERIFY(preview.attach("first"));
        QCOMPARE(printer.page->getStackLayoutIndex(GcodePreviewPage), 4);
        QCOMPARE(printer.shown(), "m_chooseFilePage");

        // One address belongs to an object that is no widget, the other to no object at all. The
        // page must refuse both, and the second without reading from it. Pushes arrive in order,
        // so both have been handled when attach("second") returns.
        const QObject noWidget;
        preview.replica->pushWid(quint64(reinterpret_cast<quintptr>(&noWidget)));
        preview.replica->pushWid(quint64(0xBAD));
        QVERIFY(preview.attach("second"));
        QCOMPARE(printer.page->getStackLayoutIndex(GcodePreviewPage), 5);
        printer.page->setCurrentPageIndex(GcodePreviewPage);
        QCOMPARE(printer.shown(), "second");
    }

    void aLoadEndsAsThePreviewSaysOrElseAsTheLastDid()
    {
        const PrinterPage printer;
        Preview preview(printer);
        QVERIFY(preview.attach());
        const auto load = [&](const QList<bool> &pushed) {
            // Undoes an earlier success, so that the result belongs to this load alone.
            printer.device->printMode = NoPrintFile;
            printer.page->updateDeviceState();
            preview.onLoad = [&] { preview.pushCompletion(pushed); };
            printer.page->openGodefile("cube.gcode");
            return printer.device->printMode == LocalGcodeFile && printer.shown() == "preview";
        };

        QVERIFY(!load({false}));
        // A load that reports nothing ends as the one before it did: failure here after false, and
        // success below after true.
        QVERIFY(!load({}));
        QVERIFY(load({true}));
        QVERIFY(load({}));
        QVERIFY(!printer.page->findChild<ProgressDialog *>());
    }

    void thePanelShowsTheFilesTotalsEachTimeItIsOpened()
    {
        const PrinterPage printer;
        Preview preview(printer);
        QVERIFY(preview.attach());
        preview.onLoad = [&] {
            // 3661 seconds are 1 h, 1 min and 1 s, and the odd second is dropped. 12.5 is shown as
            // 12, and the speed factor is 250 / 50 = 5.0.
            preview.replica->pushGcodeTotalTime(3661);
            preview.replica->pushGcodeTotalFilament(12.5);
            preview.replica->pushGcodeExtruderTargetTemperature(215);
            preview.replica->pushGcodeBedTargetTemperature(60);
            preview.replica->pushMaxSpeed(250);
        };
        const QTemporaryDir folder;

        // The second round pushes the same totals again, so the panel cannot rely on a value
        // having changed to fill its labels.
        for (int opening = 0; opening < 2; ++opening) {
            choose(printer, writeFile(folder.filePath("cube.gcode"), "G1"));
            QCOMPARE(labelText(printer, "m_timeDisplayLabel"), "1h1mins");
            QCOMPARE(labelText(printer, "m_filamentDisplayLabel"), "12g");
            QCOMPARE(labelText(printer, "m_tempNozzleValueLabel"), "215°C");
            QCOMPARE(labelText(printer, "m_tempHeatBedValueLabel"), "60°C");
            QCOMPARE(labelText(printer, "m_speedDisplayLabel"), "X5.0(250mm/s)");
            printer.click("Cancel");
            QCOMPARE(printer.shown(), "m_chooseFilePage");

            // Closing a stored file's job makes the panel forget the speed.
            printer.device->printMode = PrinterStorageFile;
            for (const auto state : {MQTT_PRINT_EVENT_PRINTING, MQTT_PRINT_EVENT_READY}) {
                printer.device->deviceStatus = state;
                emit printer.api->updateDeviceObjectSignal(printer.device);
            }
            printer.click("Finish");
        }
    }

    void opensALocalFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("opens");
        const auto row = [](const char *tag, const QString &name, const QString &script, bool opens) {
            QTest::newRow(tag) << name << script << opens;
        };
        row("suffix in capitals", "Part.GCODE", R"(echo G1 > "$1")", true);
        row("archive", "part.final.tcode", goodArchive, true);
        // GNU tar can take a name with a colon for an archive on another host, and one with
        // leading dashes for an option. Neither may happen to this row or the next.
        row("name like a remote host", "host:part.tcode", goodArchive, true);
        row("name like an option", "--part.tcode", goodArchive, true);
        // B.GCODE comes first in the archive, but the choice goes by name, ignoring case: a.gcode,
        // then B.GCODE. c.gcode would be last but is a directory, so the G1 from B.GCODE is
        // loaded.
        row("the last regular G-code wins", "part.tcode",
            R"(echo G0 > a.gcode; echo G1 > B.GCODE; mkdir c.gcode; tar czf "$1" B.GCODE a.gcode c.gcode)", true);
        row("another kind of file", "part.stl", R"(echo G1 > "$1")", false);
        row("no archive", "part.tcode", R"(echo G1 > "$1")", false);
        // The archive breaks off early, so part of a.gcode may be on disk when unpacking fails,
        // and that part must not be opened. The pipe's status is that of head, so -e does not stop
        // the script.
        row("cut short", "part.tcode", R"(seq 300000 > a.gcode; tar cz a.gcode | head -c 300000 > "$1")", false);
        row("G-code in a subfolder", "part.tcode", R"(mkdir d; echo G1 > d/a.gcode; tar czf "$1" d)", false);
        row("G-code is a link", "part.tcode", R"(echo G1 > f; ln -s "$PWD/f" a.gcode; tar czf "$1" a.gcode)", false);
        // Unpacked as named, the member would land two levels up, in the data directory itself.
        // The last check of the test looks there.
        row("member leads upwards", "part.tcode",
            R"(echo G1 > a.gcode; tar czPf "$1" --transform 's,^,../../,' a.gcode)", false);
    }

    void opensALocalFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, script);
        QFETCH(bool, opens);

        const QTemporaryDir folder;
        const QString path = makeFile(folder, name, script);
        const PrinterPage printer;
        Preview preview(printer);
        QVERIFY(preview.attach());
        choose(printer, path);

        QCOMPARE(printer.notices, opens ? QStringList() : QStringList("File Open Error"));
        QCOMPARE(preview.loaded, opens ? QByteArrayList{"G1\n"} : QByteArrayList());
        QCOMPARE(printer.shown(), opens ? "preview" : "m_chooseFilePage");
        QVERIFY(!dataDirectory().exists("a.gcode"));
    }

    void anArchivesNameCannotLeadOutOfTheUnpackRoot()
    {
        const QTemporaryDir folder;
        const PrinterPage printer;
        // The raw string puts literal backslashes into the name. Octal 056 is a dot, so a program
        // that expands such escapes would read "..", the folder above.
        const QString escapedDots = R"(\056\056\000.tcode)";
        QCOMPARE(readFile(printer.page->parseCurrentPath(makeFile(folder, escapedDots, goodArchive))), "G1\n");
        QVERIFY(!dataDirectory().exists("a.gcode"));
    }

    void printSendsTheFileOnShowAsItWasChosen()
    {
        const QTemporaryDir folder;
        const PrinterPage printer;
        Preview preview(printer);
        QVERIFY(preview.attach());
        const QString archive = makeFile(folder, "good.tcode", goodArchive);
        choose(printer, archive);
        // Goes back to the page with "My Computer". The broken archive chosen next must not
        // replace the file already loaded, and Print must send the archive's own path, not that of
        // the unpacked G-code.
        printer.page->setCurrentPageIndex(ChooseFilePage);
        choose(printer, writeFile(folder.filePath("broken.tcode"), "broken"));

        QCOMPARE(labelText(printer, "m_printDisplayLabel"), "good.tcode");
        const QSignalSpy sent(printer.api.data(), &LoginApi::printCtrlLoaclComputerGcodeSignal);
        printer.click("Print");
        QCOMPARE(sent.value(0), QVariantList({"SN1", archive}));
    }

    void aBusyPrinterTakesNoFile()
    {
        const PrinterPage printer;
        printer.device->deviceStatus = MQTT_PRINT_EVENT_DOWNLOADING;
        bool asked = false;
        withFileDialog(printer, [&](QFileDialog *dialog) {
            asked = true;
            // Closes a dialog that should not have opened, so that the test fails instead of
            // hanging.
            dialog->reject();
        });
        QVERIFY(!asked);
        QCOMPARE(printer.notices, QStringList("Your printer is on."));
    }

    void takesWhatItUnpackedWithItButFollowsNoLink()
    {
        const QTemporaryDir folder;
        // The archive holds a link to a folder outside it and a link to nothing. Destroying the
        // page must remove the links themselves and leave kept/a.gcode in place.
        const QString archive = makeFile(folder, "part.tcode", R"(
            mkdir kept d; echo G1 > kept/a.gcode; echo G1 > d/b; echo G1 > a.gcode
            ln -s "$PWD/kept" outside; ln -s nowhere dangling; tar czf "$1" a.gcode d outside dangling)");

        const PrinterPage printer;
        const QString unpacked = printer.page->parseCurrentPath(archive);
        QVERIFY(unpacked.contains(QRegularExpression(R"(/TCode/part\d{4}(_\d\d){5}_\d{3}/a\.gcode$)")));
        delete printer.page;

        const QDir root(dataDirectory().filePath("TCode"));
        // A missing folder would list as empty too, so without this the next check could pass when
        // nothing had been unpacked there.
        QVERIFY(root.exists());
        QCOMPARE(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(QFile::exists(folder.filePath("kept/a.gcode")));
    }

    void canBeDestroyedBehindTheFileDialog()
    {
        const PrinterPage printer;
        // The page goes while its own click handler waits for the dialog, so the handler has to
        // notice this before it uses a member again.
        withFileDialog(printer, [&](QFileDialog *) { delete printer.page; });
        QVERIFY(!printer.page);
    }

    void canBeDestroyedDuringALoad()
    {
        const PrinterPage printer;
        // Fires once openGodefile() waits in an event loop. The device outlives the page, and its
        // mode must still be unset.
        QTimer::singleShot(0, &printer.window, [&] { delete printer.page; });
        printer.page->openGodefile("cube.gcode");
        QCOMPARE(printer.device->printMode, NoPrintFile);
    }

    void canBeDestroyedBehindANoticeThatARedrawRaises()
    {
        const PrinterPage printer;
        // The slot runs inside selectedFileSuccess(), during the redraw, so whatever follows the
        // notice has to reckon with a page that is gone.
        QObject::connect(printer.api.data(), &LoginApi::messageBoxDialogSignal, [&] { delete printer.page; });
        printer.device->deviceStatus = MQTT_PRINT_EVENT_STOPPED;
        printer.device->nozzleTargetTemp = 30'000;
        printer.page->selectedFileSuccess("/usr/data/local/cube.gcode");
        QVERIFY(!printer.page);
    }
};

TV_TEST_MAIN(TestPrintControlPage)
#include "tst_printcontrolpage.moc"
