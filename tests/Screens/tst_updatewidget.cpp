/*
 * Checks the update dialog's download figures and its version line. The figures are read back as
 * one string, label first and bar last, so that both are compared at once.
 */
#include "Screens/updatewidget.h"

#include "tests/support/testing.h"

#include <QLabel>
#include <QProgressBar>

class TestUpdateWidget : public QObject
{
    Q_OBJECT

private slots:
    void showsProgress()
    {
        UpdateWidget dialog;
        const auto shown = [&] {
            return dialog.findChild<QLabel *>("labelDownloadValue")->text() + ' '
                   + QString::number(dialog.findChild<QProgressBar *>()->value());
        };

        // One byte short of the total rounds up to 1.00M in the text, but the bar is cut down to
        // 99 and so does not claim to be finished early.
        dialog.setValue(1048575, 1048576);
        QCOMPARE(shown(), "1.00M/1.00M 99");
        dialog.setValue(1572864, 10485760);
        QCOMPARE(shown(), "1.50M/10.00M 15");
        // A total of 0 allows no division, so the bar keeps the 15 from the call before.
        dialog.setValue(2097152, 0);
        QCOMPARE(shown(), "2.00M/0.00M 15");
        dialog.resetValue();
        QCOMPARE(shown(), "0.00M/0.00M 0");
    }

    void keepsTheVersionAsPlainText()
    {
        UpdateWidget dialog;
        dialog.setVersion("V<b>2</b>");
        // The event makes the dialog build its texts anew, which must neither lose the version nor
        // turn its tags into formatting.
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&dialog, &languageChange);

        const auto *label = dialog.findChild<QLabel *>("m_labelVersion");
        QCOMPARE(label->text(), "Installing Updates for Kestrafab V<b>2</b>");
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
};

TV_TEST_MAIN(TestUpdateWidget)
#include "tst_updatewidget.moc"
