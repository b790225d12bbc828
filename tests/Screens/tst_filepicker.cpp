/*
 * Drives the dialog that lists a printer's stored files and checks the requests it sends and the
 * rows it shows. A Picker opens a printer's page and the dialog on it, records the queries that
 * the page's LoginApi emits, and plays the printer by feeding answers back through that same
 * object. Its constructor has already triggered the first query, so a test can start by answering.
 * Sorting, paging, tabs and search are then judged by the rows on show.
 */
#include "Screens/onlinepathwidgt.h"

#include "tests/Screens/printerpage.h"
#include "tests/support/testing.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace Testing;

namespace {

const QString internal = "/usr/data/local/";
const QString usb = "/tmp/udisk/";

QJsonObject record(const QString &name, const QJsonValue &timestamp, const QString &folder = internal)
{
    return {{"name", name}, {"path", folder + name}, {"timestamp", timestamp}};
}

QString listText(const QJsonArray &records)
{
    return QJsonDocument(records).toJson(QJsonDocument::Compact);
}

/// Files first to last, each newer than the one before.
QJsonArray files(int first, int last, const QString &folder = internal)
{
    // Both ends are included: files(48, 50) makes three records. With last below first the array
    // stays empty, as in files(95, 94) for a page past the end.
    QJsonArray records;
    for (int i = first; i <= last; ++i)
        records << record(QString("timestamp%1").arg(i), i, folder);
    return records;
}

/// A printer's page with the picker open.
struct Picker : PrinterPage
{
    // The base class has built the api before the spy attaches to it, and the spy is in place
    // before the click on "Cloud", so the first request is recorded too.
    explicit Picker(DeviceType type, const QString &sn = "SN1", const QSharedPointer<LoginApi> &account = {})
        : PrinterPage(sn, account)
        , requests(api.data(), &LoginApi::queryDeviceFileListSignal)
    {
        device->deviceType = type;
        click("Cloud");
        dialog = page->findChild<OnlinePathWidgt *>();
    }

    void answer(const QJsonArray &records) const
    {
        // The message is keyed by serial number first. Pages that share one api have to pick out
        // their own serial from it.
        api->updateMqttDataSlot({{device->sn, {{MQTT_CMD_FILE_LIST, QVariantMap{{"fileLists", listText(records)}}}}}});
    }

    QListWidget *list() const
    {
        auto *local = dialog->findChild<QListWidget *>("m_localFileListWidget");
        // isVisible() is also false while the dialog itself is hidden, so call this only with the
        // picker open; after closing it returns the USB list.
        return local->isVisible() ? local : dialog->findChild<QListWidget *>("m_usbFileListWidget");
    }

    /// One label's text from every row that is not hidden.
    QStringList shownRows(const QString &label = "pathLabel") const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row) {
            if (!list()->item(row)->isHidden())
                texts << list()->itemWidget(list()->item(row))->findChild<QLabel *>(label)->text();
        }
        return texts;
    }

    void search(const QString &text) const { dialog->findChild<QLineEdit *>()->setText(text); }

    QSignalSpy requests;
    // Goes null when the dialog is destroyed. Nothing points it to a dialog that a test opens
    // later.
    QPointer<OnlinePathWidgt> dialog;
};

} // namespace

class TestFilePicker : public QObject
{
    Q_OBJECT

private slots:
    void listsTheNewestFirst_data()
    {
        QTest::addColumn<QJsonArray>("records");
        QTest::addColumn<QStringList>("names");
        // Equal times come out in the reverse of their order of arrival: b, c, d are shown as d,
        // c, b, below the newer a.
        QTest::newRow("equal times") << QJsonArray{record("a", 101), record("b", 100), record("c", 100),
                                                   record("d", 100)}
                                     << QStringList{"a", "d", "c", "b"};
        QTest::newRow("names like the text around them")
            << QJsonArray{record("old", 1), record("timestamp", 3), record("{\"x}", 2)}
            << QStringList{"timestamp", "{\"x}", "old"};
        // The quoted "9" is not read as the number 9, or its row would stand above a with its 1.
        // The object without a timestamp and the bare 7 get no row.
        QTest::newRow("no time, a quoted time, no record")
            << QJsonArray{record("a", 1), record("quoted", "9"), QJsonObject{{"name", "timeless"}}, 7}
            << QStringList{"a", "quoted"};
    }

    void listsTheNewestFirst()
    {
        QFETCH(QJsonArray, records);

        const Picker picker(DeviceTypeW3011);
        QCOMPARE(picker.requests.value(0), QVariantList({"SN1", 1, 2, 0, 1, 20}));
        picker.answer(records);
        QTEST(picker.shownRows(), "names");
        QCOMPARE(picker.api->fileListQueryType, -1);
    }

    void gathersAPagedList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("indices");
        QTest::addColumn<int>("awaited");
        QTest::newRow("one short page") << 46 << QList<int>{1} << -1;
        // A page holds 47 records, so pages start at 1, 48 and 95. The third has only six records,
        // and a short page ends the query.
        QTest::newRow("three pages") << 100 << QList<int>{1, 48, 95} << -1;
        // Two full pages lead to a third request. Its empty answer does not end the query, so the
        // type stays at 1.
        QTest::newRow("full pages only") << 94 << QList<int>{1, 48, 95} << 1;
    }

    void gathersAPagedList()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, indices);

        const Picker picker(DeviceTypeW3010);
        for (int i = 0; i < indices.size(); ++i) {
            QCOMPARE(picker.requests.value(i), QVariantList({"SN1", 1, 1, 1, indices[i], 47}));
            const QJsonArray page = files(indices[i], qMin(count, indices[i] + 46));
            // A notice is reported again with every message from another printer.
            picker.answer(page);
            picker.answer(page);
            // The bottom row of the first page is the oldest record, timestamp1. Later pages are
            // newer and sort above it, so the selection has to move with its record, from row 46
            // to row 99 when there are 100.
            if (i == 0)
                picker.list()->setCurrentRow(picker.list()->count() - 1);
        }

        QCOMPARE(picker.requests.size(), indices.size());
        QCOMPARE(picker.shownRows().size(), count);
        QCOMPARE(picker.shownRows().first(), QString("timestamp%1").arg(count));
        QCOMPARE(picker.list()->currentRow(), count - 1);
        QTEST(picker.api->fileListQueryType, "awaited");
    }

    void tabsAskForTheirListsUntilTheUsbListIsWhole()
    {
        const Picker picker(DeviceTypeW3010);
        picker.answer(files(1, 47));
        picker.click("Device USB");
        picker.click("Internal");
        // Coming back to the internal tab starts again at index 1, not at 48, and the next two
        // records replace the 47 already gathered.
        QCOMPARE(picker.requests.last(), QVariantList({"SN1", 1, 1, 1, 1, 47}));
        picker.answer(files(1, 2));
        QCOMPARE(picker.shownRows().size(), 2);

        picker.click("Device USB");
        QCOMPARE(picker.requests.last(), QVariantList({"SN1", 0, 1, 1, 1, 47}));
        picker.answer(files(1, 3, usb));
        QCOMPARE(picker.shownRows().size(), 3);

        const int asked = picker.requests.size();
        picker.click("Internal");
        QCOMPARE(picker.requests.size(), asked);
        QCOMPARE(picker.shownRows().size(), 2);

        picker.click("Cancel", picker.dialog);
        picker.click("Cloud");
        QCOMPARE(picker.requests.size(), asked + 1);
        QVERIFY(eventually([&] { return !picker.dialog; }));
    }

    void aPageTakesOnlyItsOwnPrintersAnswers()
    {
        const Picker other(DeviceTypeW3011);
        other.answer(files(1, 2));

        const Picker picker(DeviceTypeW3010, "SN2", other.api);
        picker.answer(files(1, 47));
        picker.answer(files(48, 50));
        QCOMPARE(picker.shownRows().size(), 50);
        QCOMPARE(other.shownRows().size(), 2);
    }

    void showsRecordsAsPlainText()
    {
        const Picker picker(DeviceTypeW3011);
        // Four entries make three rows, in the order given, as the bare 7 is skipped. 1680000000.9
        // loses its fraction and reads 10:40 in UTC, an empty object counts as time 0, and 1e300
        // is held at the end of the year 9999.
        picker.dialog->setLocalList(listText(
            {record("<b>cube</b>", 1680000000.9), 7, QJsonObject(), record(QString(200, 'w') + ".gcode", 1e300)}));

        QCOMPARE(picker.shownRows("timeLabel"),
                 QStringList({"2023.03.28  10:40", "1970.01.01  00:00", "9999.12.31  23:59"}));
        QCOMPARE(picker.list()->findChild<QLabel *>("pathLabel")->textFormat(), Qt::PlainText);
        QVERIFY(picker.shownRows().last().contains("w…w"));

        picker.dialog->setLocalList({});
        QCOMPARE(picker.list()->count(), 3);
        picker.dialog->setLocalList("[{");
        QCOMPARE(picker.list()->count(), 0);
    }

    void printChoosesOnlyARowThatTheSearchShows()
    {
        const Picker picker(DeviceTypeW3011);
        const QSignalSpy queries(picker.api.data(), &LoginApi::queryGCodeInfoSignal);
        picker.answer({record("cube.gcode", 1680000000), record("vase.gcode", 1690000000)});
        picker.search("2023.07");
        QCOMPARE(picker.shownRows(), QStringList("vase.gcode"));

        // Row 0 is vase, the newer file. Selecting it before the search for cube leaves the
        // current row hidden, and Print must then do nothing instead of choosing a file the user
        // cannot see.
        picker.list()->setCurrentRow(0);
        picker.search("CUBE");
        QCOMPARE(picker.shownRows(), QStringList("cube.gcode"));
        picker.click("Print", picker.dialog);
        QVERIFY(picker.dialog->isVisible());
        QCOMPARE(picker.device->printMode, NoPrintFile);

        picker.list()->setCurrentRow(1);
        picker.click("Print", picker.dialog);
        QVERIFY(!picker.dialog->isVisible());
        QCOMPARE(picker.device->printMode, PrinterStorageFile);
        QCOMPARE(picker.shown(), "VaildGcodeWidget");
        QCOMPARE(queries.size(), 1);
        QVERIFY(queries[0][1].toJsonObject().toVariantMap().values().contains(internal + "cube.gcode"));
    }

    void thePageCanBeDestroyedWhileTheChoiceIsHandled()
    {
        const Picker picker(DeviceTypeW3011);
        picker.answer(files(1, 1));
        picker.list()->setCurrentRow(0);
        // The slot destroys the page, and the dialog with it, while the dialog is still emitting
        // the signal. Code that follows the emission must not use the dialog's members without
        // checking that it still exists.
        connect(picker.dialog, &OnlinePathWidgt::currentFilePath, this, [&] { delete picker.page; });
        picker.click("Print", picker.dialog);
        QVERIFY(!picker.dialog);
    }
};

TV_TEST_MAIN(TestFilePicker)
#include "tst_filepicker.moc"
