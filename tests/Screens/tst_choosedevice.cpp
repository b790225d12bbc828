/*
 * Drives the ChooseDevice dialog through clicks and keys and watches the signals it sends. A fresh
 * dialog with two printers, A and B, is opened before each test and deleted after it. Choosing a
 * row only announces the serial; printing also needs enablePrintBtnSlot, and a refilled list needs
 * a new choice.
 */
#include "Common/modaldialog.h"
#include "Screens/choosedevice.h"
#include "host/titlewidget.h"
#include "tests/support/widgets.h"

#include <QPointer>

using namespace Testing;

namespace {

/// Printers that only their serials tell apart.
QList<DeviceObjectPtr> namesakes(const QStringList &serials)
{
    // The shared name makes sure that a test passes only if the dialog goes by the serial and not
    // by the text shown.
    QList<DeviceObjectPtr> printers;
    for (const QString &sn : serials) {
        printers += DeviceObjectPtr::create();
        printers.last()->sn = sn;
        printers.last()->station_name = "Workshop";
    }
    return printers;
}

} // namespace

class ChooseDeviceTest : public QObject
{
    Q_OBJECT

    QListWidget *list() const { return child<QListWidget>(*m_chooser); }

    // Becomes null when a test deletes the dialog itself, so the delete in cleanup then does
    // nothing.
    QPointer<ChooseDevice> m_chooser;

private slots:
    void init()
    {
        m_chooser = new ChooseDevice;
        m_chooser->setDeviceList(namesakes({"A", "B"}));
        m_chooser->open();
    }

    void cleanup() { delete m_chooser; }

    void printsOnTheClickedPrinterOnceAllowed()
    {
        QSignalSpy clicks(m_chooser, &ChooseDevice::itemClickedSignal);
        QSignalSpy prints(m_chooser, &ChooseDevice::printButtonClicked);

        clickRow(list(), 1);
        QCOMPARE(clicks, QList<QVariantList>{{"B"}});
        click(*m_chooser, "m_printBtn");
        QVERIFY(prints.isEmpty());

        m_chooser->enablePrintBtnSlot(true);
        click(*m_chooser, "m_printBtn");
        QCOMPARE(prints, QList<QVariantList>{{"B"}});
    }

    void aRefillForgetsTheEarlierChoice()
    {
        QSignalSpy prints(m_chooser, &ChooseDevice::printButtonClicked);
        clickRow(list(), 0);
        m_chooser->enablePrintBtnSlot(true);

        // The button was allowed for A. After the refill a click must send neither the old serial
        // nor that of the new, unchosen printer.
        m_chooser->setDeviceList(namesakes({"C"}));

        QCOMPARE(list()->count(), 1);
        click(*m_chooser, "m_printBtn");
        QVERIFY(prints.isEmpty());
    }

    void everyWayOutRejects()
    {
        QSignalSpy rejections(m_chooser, &QDialog::rejected);
        click(*m_chooser, "cancelButton");
        QCOMPARE(rejections.size(), 1);

        // A rejected dialog is hidden, so it is opened again before the next way out is tried.
        m_chooser->open();
        click(*child<TitleWidget>(*m_chooser), QString());
        QCOMPARE(rejections.size(), 2);

        m_chooser->open();
        QTest::keyClick(m_chooser, Qt::Key_Escape);
        QCOMPARE(rejections.size(), 3);
        QVERIFY(!m_chooser->isVisible());
    }

    void survivesDestructionDuringTheNoticeAboutARow()
    {
        connect(m_chooser, &ChooseDevice::itemClickedSignal, this, [&] {
            // Has to be arranged before runModal, which blocks. The dialog is deleted while its
            // own signal is still being handled, so its code after the emit must not touch its
            // members.
            inNextModal([&](QDialog *notice) {
                delete m_chooser;
                notice->accept();
            });
            runModal(new QDialog);
        });
        clickRow(list(), 0);
        QVERIFY(!m_chooser);
    }

    void followsALanguageChange()
    {
        // Takes effect after init has built the dialog, so the marked texts can only come from
        // translating the existing widgets again.
        const MarkedLanguage language;
        const QStringList texts = textsOf(*m_chooser);
        for (const char *text : {"[ChooseDevice] My Printer", "[ChooseDevice] Cancel", "[ChooseDevice] Print"})
            QVERIFY2(texts.contains(text), text);
    }
};

TV_TEST_MAIN(ChooseDeviceTest)
#include "tst_choosedevice.moc"
