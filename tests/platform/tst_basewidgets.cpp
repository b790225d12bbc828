/*
 * Checks the host's message, progress and timed dialogs and their title bar through real key,
 * mouse and timer events. The modal cases queue their input or rely on a countdown before exec()
 * blocks, and the others look at the widgets directly.
 */
#include "host/progressdialog.h"
#include "host/timermessagedialog.h"
#include "host/titlewidget.h"

#include "tests/support/testing.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace Testing;
using control::MessageDialog;

class TestBaseWidgets : public QObject
{
    Q_OBJECT

private slots:
    void aMessageReturnsTheAnswer_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        // 0xC00000 is 0x400000 and 0x800000 combined, so two buttons are shown and the answer is
        // the bit of the chosen one.
        QTest::newRow("Enter confirms") << 0xC00000 << "enter" << 0x400000;
        QTest::newRow("Escape cancels") << 0xC00000 << "escape" << 0x800000;
        QTest::newRow("the title bar cancels") << 0xC00000 << "" << 0x800000;
        QTest::newRow("a retitled button confirms") << 0xC00000 << "Auto-Level" << 0x400000;
        QTest::newRow("Yes") << 0xC00 << "Yes" << 0x800;
        QTest::newRow("Escape says no") << 0xC00 << "escape" << 0x400;
        QTest::newRow("Enter closes a notice") << 0x200000 << "enter" << 0x200000;
    }

    void aMessageReturnsTheAnswer()
    {
        QFETCH(int, buttons);
        QFETCH(QString, action);

        MessageDialog dialog("Notice", "Go on?", buttons);
        // Set for all rows, yet the "Yes" row must still find its button under that text.
        dialog.setAutoLevelText("Not now", "Auto-Level");
        // exec() blocks, so the input is queued beforehand and runs once the dialog's event loop
        // turns.
        QTimer::singleShot(0, &dialog, [&] {
            if (action == "enter" || action == "escape")
                QTest::keyClick(&dialog, action == "enter" ? Qt::Key_Return : Qt::Key_Escape);
            for (auto *button : dialog.findChildren<QAbstractButton *>()) {
                if (button->text() == action)
                    button->click();
            }
        });
        QTEST(dialog.exec(), "answer");
    }

    void namesAreShownAsPlainText()
    {
        // A label left to detect the format itself would render this as rich text.
        const QString name = "<img src=x><b>cube</b>";
        QWidget parent;
        new MessageDialog(name, name, MessageDialog::Close, &parent);
        (new ProgressDialog(&parent))->setText(name);

        const auto labels = parent.findChildren<QLabel *>();
        // Without the count, the loop would also pass if no label were found.
        QCOMPARE(labels.size(), 3);
        for (const QLabel *label : labels)
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void aProgressDialogEndsOnlyWhenItShould()
    {
        ProgressDialog dialog;
        // With cancelling hidden, Escape has no effect at 99, and only reaching 100 closes the
        // dialog.
        dialog.setCancelVisible(false);
        dialog.open();
        dialog.setValue(99);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        dialog.setValue(100);
        QVERIFY(!dialog.isVisible());

        // Now 100 no longer closes it, but an explicit close() still does.
        dialog.setAutoClosed(false);
        dialog.open();
        dialog.setValue(100);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.close());
    }

    void aTimedMessageCountsDownAndCloses()
    {
        // 125 seconds are 2 minutes and 5 seconds.
        QCOMPARE(control::TimerMessageDialog("Notice", "Left: ", 125, MessageDialog::Close).text(), "Left: 02:05");

        control::TimerMessageDialog dialog("Notice", "Left: ", 2, MessageDialog::Close);
        dialog.exec();
        // The dialog closes on reaching zero, so 00:01 is the last text set.
        QCOMPARE(dialog.text(), "Left: 00:01");
    }

    void theTitleBarDragsItsWindow()
    {
        MessageDialog dialog("Notice", "Text", MessageDialog::Close);
        dialog.show();
        const QPoint start = dialog.pos();

        QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {}, {20, 10});
        QTest::mouseMove(dialog.windowHandle(), {50, 30});
        // The window has moved by (30, 20) with the pointer, so (50, 30) on the old position is
        // (20, 10) again.
        QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, {20, 10});
        QCOMPARE(dialog.pos(), start + QPoint(30, 20));
    }
};

TV_TEST_MAIN(TestBaseWidgets)
#include "tst_basewidgets.moc"
