/*
 * Checks that the main window keeps three things in step as printers come and go: the highlighted
 * row, the page on show and the account's current printer. init() gives each test a fresh account
 * and window. add() and remove() change the account's list and tell the window in one step, and
 * selection() then reads all three back as one string. Other tests cover what a printer's row sums
 * up, the bubble beside it, close requests and language changes. Some destroy the window midway,
 * so m_window may be null when cleanup() runs.
 */
#include "Common/modaldialog.h"
#include "Common/noticeid.h"
#include "Control/devicetips.h"
#include "Control/loginapi.h"
#include "Screens/mainwindow.h"
#include "Screens/printcontrolpage.h"
#include "Screens/printeritemwidget.h"
#include "tests/support/widgets.h"

#include <QPushButton>

using namespace Testing;

namespace {

QList<DeviceTips *> bubbles()
{
    // A bubble closed with deleteLater() stays among the top-level widgets until its deferred
    // delete runs. Delivering those events first keeps closed bubbles out of the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<DeviceTips *> found;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *bubble = qobject_cast<DeviceTips *>(window))
            found += bubble;
    }
    return found;
}

void send(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

    QListWidget *list() const { return child<QListWidget>(*m_window, "m_printerListWidget"); }
    QWidget *item(int row) const { return list()->itemWidget(list()->item(row)); }

    DeviceObjectPtr add(const QString &sn, const QString &name = "Printer")
    {
        auto printer = DeviceObjectPtr::create();
        printer->sn = sn;
        printer->station_name = name;
        printer->onlined = true;
        // The account holds the printer before the window hears of it, and remove() works in
        // reverse, so the window can look the printer up during both calls.
        m_account->getDeviceObjectListRef().append(printer);
        m_window->addSingleDevice(printer);
        // Item views lay out their rows late. Doing it now gives the new row its geometry before a
        // test clicks on it.
        list()->doItemsLayout();
        return printer;
    }

    void remove(const QString &sn)
    {
        const DeviceObjectPtr printer = m_account->findDeviceObject(sn);
        m_window->deleteDevice(printer);
        m_account->getDeviceObjectListRef().removeOne(printer);
    }

    PrintControlPage *visiblePage() const
    {
        for (PrintControlPage *page : m_window->findChildren<PrintControlPage *>()) {
            if (page->isVisible())
                return page;
        }
        // Ends the process, so callers may use the result without a null check.
        qFatal("No page is on show");
    }

    /// The serials of the highlighted row, of the page on show and of the account's current printer.
    QString selection() const
    {
        const QList<QListWidgetItem *> rows = list()->selectedItems();
        const DeviceObjectPtr current = m_account->getCurrentDeviceObject();
        // Gives row/page/account: "B/B/B" when all agree, "//" when there is no printer, and "//X"
        // when only the account has one. The row keeps its serial under InitialSortOrderRole.
        return (rows.isEmpty() ? "" : rows.first()->data(Qt::InitialSortOrderRole).toString()) + '/'
               + visiblePage()->getCurrentDeviceSn() + '/' + (current ? current->sn : "");
    }

    QSharedPointer<LoginApi> m_account;
    // Declared after the account, so it is destroyed first. Tests may reset it early.
    std::unique_ptr<MainWindow> m_window;

private slots:
    void init()
    {
        m_account = QSharedPointer<LoginApi>::create();
        m_window = std::make_unique<MainWindow>();
        m_window->setInterface(m_account);
        m_window->show();
    }

    void cleanup() { m_window.reset(); }

    void selectsTheFirstPrinterAndThenFollowsClicks()
    {
        QCOMPARE(selection(), "//");
        add("A");
        add("B");
        QCOMPARE(selection(), "A/A/A");
        QCOMPARE(m_window->currentIndex(), 0);

        clickRow(list(), 1);
        QCOMPARE(selection(), "B/B/B");
        QCOMPARE(m_window->shownDeviceSn(), "B");
    }

    void showsThePrintersThatTheAccountAlreadyHolds()
    {
        add("A");
        add("B");
        m_window = std::make_unique<MainWindow>();
        // Here the window is shown first and given the account afterwards, the reverse of init(),
        // and it has to build its rows from printers already in the list.
        m_window->show();
        m_window->setInterface(m_account);
        QCOMPARE(list()->count(), 2);
        QCOMPARE(selection(), "A/A/A");
    }

    void showsThePrinterOfAOneClickPrint()
    {
        add("A");
        QSignalSpy announced(m_account.data(), &LoginApi::updateCurrentSn);
        m_window->setCurrentDeviceWidget(add("B"));
        QCOMPARE(selection(), "B/B/B");
        QCOMPARE(announced.size(), 1);

        // A printer that is in no list still becomes the account's current one, but it has no row,
        // and the page on show reports no serial.
        const auto stranger = DeviceObjectPtr::create();
        stranger->sn = "X";
        m_window->setCurrentDeviceWidget(stranger);
        QCOMPARE(selection(), "//X");
    }

    void keepsRowPageAndAccountInStepOnRemoval_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("expected");

        QTest::newRow("the current one, first") << 0 << 0 << "A"
                                                << "B/B/B";
        // Rows 0, 1 and 2 are A, B and C. Removing the current printer selects the first row that
        // is left, so losing C leads to A, not to its neighbour B.
        QTest::newRow("the current one, last") << 2 << 2 << "C"
                                               << "A/A/A";
        QTest::newRow("one before the current") << 2 << 2 << "A"
                                                << "C/C/C";
        QTest::newRow("one after the current") << 1 << 1 << "C"
                                               << "B/B/B";
        // The click put C on show and only the highlight moved to B, so removing B must bring the
        // highlight back to C.
        QTest::newRow("one that is only highlighted") << 2 << 1 << "B"
                                                      << "C/C/C";
        QTest::newRow("the one on show, not highlighted") << 2 << 1 << "C"
                                                          << "A/A/A";
    }

    void keepsRowPageAndAccountInStepOnRemoval()
    {
        QFETCH(int, clicked);
        QFETCH(int, highlighted);
        QFETCH(QString, removed);
        for (const char *sn : {"A", "B", "C"})
            add(sn);
        clickRow(list(), clicked);
        list()->setCurrentRow(highlighted);

        remove(removed);

        QTEST(selection(), "expected");
        QCOMPARE(list()->count(), 2);
        // One page per remaining printer must be left under this object name, so the removed
        // printer's page has to be gone already.
        QCOMPARE(m_window->findChildren<PrintControlPage *>("pade").size(), 2);
    }

    void startsAfreshOnceTheLastPrinterHasGone()
    {
        const DeviceObjectPtr gone = add("A");
        remove("A");
        // Late news of a printer that has gone, and a second removal, must change nothing. The
        // local pointer keeps the object alive for both calls.
        m_window->deviceStatusChanged(gone);
        m_window->deleteDevice(gone);
        QCOMPARE(visiblePage()->getCurrentDeviceSn(), "");
        QCOMPARE(m_window->currentIndex(), -1);

        add("B");
        QCOMPARE(selection(), "B/B/B");
    }

    void survivesLosingAPageWithItsDialogOpen_data()
    {
        QTest::addColumn<bool>("wholeWindow");
        QTest::newRow("the printer is removed") << false;
        QTest::newRow("the window is destroyed") << true;
    }

    void survivesLosingAPageWithItsDialogOpen()
    {
        QFETCH(bool, wholeWindow);
        const DeviceObjectPtr printer = add("A");
        add("B");
        const QPointer<PrintControlPage> page = visiblePage();
        connect(m_account.data(), &LoginApi::messageBoxDialogSignal, page, [&] {
            // The action is queued before runModal() blocks. It then takes the page away while
            // that page's redraw is still on the call stack, beneath the open dialog, which is the
            // page's child and is destroyed with it.
            inNextModal([&](QDialog *) { wholeWindow ? m_window.reset() : remove("A"); });
            runModal(new QDialog(page));
        });

        // Redrawing a job with a target above the printer's limit raises a notice.
        printer->deviceStatus = MQTT_PRINT_EVENT_PRINTING;
        printer->nozzleCurrentTemp = 2'500;
        printer->nozzleTargetTemp = 99'900;
        m_window->deviceStatusChanged(printer);

        // Shows that the notice was raised and the dialog opened; otherwise the test could pass
        // without having destroyed anything.
        QVERIFY(!page);
        // With the window gone there is no list left for selection() to read.
        if (!wholeWindow)
            QCOMPARE(selection(), "B/B/B");
    }

    void sumsUpAPrinter_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("alert");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("text");

        // Being offline comes first, then a nonzero alert, then the state. Here alert 3 and state
        // 1 both lose to being offline.
        QTest::newRow("offline hides an alert") << false << 1 << 3 << "printerOffline"
                                                << "Disconnect";
        QTest::newRow("an alert hides the state") << true << 4 << 99 << "printExceptional"
                                                  << "Error";
        QTest::newRow("ready") << true << 0 << 0 << "printerOnline"
                               << "Click to create some stuff";
        QTest::newRow("printing") << true << 1 << 0 << "printerWorking"
                                  << "Printing...";
        QTest::newRow("paused") << true << 2 << 0 << "printPause"
                                << "Paused";
        QTest::newRow("stopped") << true << 3 << 0 << ""
                                 << "";
        QTest::newRow("done") << true << 4 << 0 << "printSuccess"
                              << "Finished";
        // A value outside the known states is shown as printing. The columns are plain integers so
        // that such a value can be passed in.
        QTest::newRow("an unknown state") << true << -7 << 0 << "printerWorking"
                                          << "Printing...";
    }

    void sumsUpAPrinter()
    {
        QFETCH(bool, online);
        QFETCH(int, status);
        QFETCH(int, alert);
        QFETCH(QString, icon);
        DeviceObjectPtr printer = add("A");
        printer->onlined = online;
        printer->deviceStatus = static_cast<mqtt_print_event_e>(status);
        printer->marlinAlert = static_cast<mqtt_marlin_alert_event_e>(alert);

        m_window->deviceStatusChanged(printer);

        const QImage shown = pictureOf(child<QLabel>(*item(0), "statusLabel"));
        // A missing image file would load as a null picture and equal an empty label. This check
        // rules that out by tying an empty label to an empty icon name.
        QCOMPARE(shown.isNull(), icon.isEmpty());
        QCOMPARE(shown, QPixmap(":/images/" + icon + ".png").toImage());
        QTEST(m_window->printerStatus(printer), "text");
    }

    void shortensALongNameAndNeverRendersIt()
    {
        const DeviceObjectPtr printer = add("A", "<b>Ada</b>");
        auto *name = child<QLabel>(*item(0), "labelPainterName");
        QCOMPARE(name->text(), "<b>Ada</b>");
        QCOMPARE(name->textFormat(), Qt::PlainText);

        printer->station_name = "The printer in the workshop, second from the left";
        m_window->deviceStatusChanged(printer);
        // The name is shortened in the middle, so both ends stay. The width is measured with the
        // label's own metrics and so holds for whatever font is in use.
        QVERIFY(name->text().startsWith("The") && name->text().endsWith("left"));
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= 103);
    }

    void showsOneBubbleWhileThePointerRests()
    {
        add("A", "Passed over");
        DeviceObjectPtr printer = add("B", "<img src=x>");
        send(item(0), QEvent::Enter);
        // Leaving stops the timer that entering started, so a pointer that only passes over raises
        // no bubble.
        send(item(0), QEvent::Leave);
        QVERIFY(!child<QTimer>(*item(0))->isActive());

        send(item(1), QEvent::Enter);
        QVERIFY(bubbles().isEmpty());
        QVERIFY(eventually([] { return !bubbles().isEmpty(); }));
        QVERIFY(!child<QTimer>(*item(1))->isActive());
        const DeviceTips *bubble = bubbles().first();
        QCOMPARE(bubble->geometry(), QRect(item(1)->mapToGlobal({item(1)->width(), 0}), QSize(192, 105)));
        QCOMPARE(textsOf(*bubble), QStringList({"<img src=x>", "Click to create some stuff"}));
        QCOMPARE(child<QLabel>(*bubble, "m_tipsTitle")->textFormat(), Qt::PlainText);

        m_window->showPrinterTips(printer, {});
        QCOMPARE(bubbles().size(), 1);
        send(item(1), QEvent::Leave);
        QVERIFY(bubbles().isEmpty());
    }

    void aBubbleGoesWithItsPrinterOrItsWindow()
    {
        DeviceObjectPtr first = add("A");
        DeviceObjectPtr second = add("B");
        m_window->showPrinterTips(first, {});
        remove("A");
        QVERIFY(bubbles().isEmpty());

        m_window->showPrinterTips(second, {});
        // The bubble is a top-level window, so it would stay on the screen if destroying the main
        // window did not take it along.
        m_window.reset();
        QVERIFY(bubbles().isEmpty());
    }

    void refreshReachesThePagesWhileEnabled()
    {
        add("A");
        QSignalSpy refreshes(visiblePage(), &PrintControlPage::refreshDeviceSignal);
        click(*m_window, "m_buttonRefresh");
        QCOMPARE(refreshes.size(), 1);

        m_window->enableRefreshButton(false);
        click(*m_window, "m_buttonRefresh");
        QCOMPARE(refreshes.size(), 1);
    }

    void answersACloseRequestWithASignal()
    {
        QSignalSpy backs(m_window.get(), &MainWindow::backActionTriggered);
        // close() returns false when the close event is refused. The window stays open, and what
        // happens next is left to the receiver of the signal.
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());
        QCOMPARE(backs.size(), 1);
    }

    void aLanguageChangeKeepsTheNoticeFlags()
    {
        MessageMap &notices = m_window->getMessageMap();
        QCOMPARE(notices.values(), QVector<bool>(14, true).toList());
        // The key pairs the translated text with the notice's id. The size of 14 checked below
        // shows that this changed an existing entry instead of inserting one.
        notices[{"Auto-Level Error", NOTICE_AUTO_LEVEL_ERROR}] = false;

        const MarkedLanguage language;

        QCOMPARE(child<QPushButton>(*m_window, "m_buttonRefresh")->text(), "[MainWindow] Refresh");
        QCOMPARE(notices.size(), 14);
        // After the switch the text in the key is new and the id is the same, so each flag has to
        // be carried over to its new key.
        QCOMPARE(notices.keys(false),
                 QList<MessageMap::key_type>({{"[QObject] Auto-Level Error", NOTICE_AUTO_LEVEL_ERROR}}));
    }
};

TV_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
