/*
 * Checks small dialogs and bars by what they show and raise: their texts, pictures, fonts,
 * positions and signals. Each test builds its own widgets, so no state passes from one to the
 * next. Where translation matters, a MarkedLanguage is created after the widget, which therefore
 * has to renew its texts while it exists.
 */
#include "Common/theme.h"
#include "Screens/passwordwidget.h"
#include "Screens/printresultwidget.h"
#include "Screens/tabwidget.h"
#include "Screens/toolbar.h"
#include "Screens/verificationwidget.h"
#include "tests/support/widgets.h"

#include <QLayout>
#include <QMenu>
#include <QToolButton>

using namespace Testing;

class ReadyWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void theResultDialogShowsOnePage_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("pageTexts");

        // Only 0 leads to the success page. Both 1 and -5 expect the failure text, so a number
        // outside the enumeration must not leave the dialog without a page.
        const QStringList failure{"Heating failed. Printing has stopped. Please restart your print."};
        QTest::newRow("success") << 0 << QStringList{"Time Saved", "Filament", "Print Time"};
        QTest::newRow("failure") << 1 << failure;
        QTest::newRow("any other number") << -5 << failure;
    }

    void theResultDialogShowsOnePage()
    {
        QFETCH(int, result);
        QFETCH(QStringList, pageTexts);
        const PrintResultWidget dialog(static_cast<PrintResult>(result));
        const MarkedLanguage language;

        // These four texts belong to both pages, which makes seven in all for success and five for
        // failure. "Finished" is expected twice. Sorting drops the order of the widgets from the
        // comparison but keeps duplicates, so a text shown once too often still fails.
        QStringList expected = pageTexts + QStringList{"Print Analysis", "Reprint", "Finished", "Finished"};
        // Keeps just the texts that carry the dialog's own translation mark. One that was not
        // translated again falls out here and is then missing from the comparison.
        QStringList texts = textsOf(dialog).filter("[PrintResultWidget] ").replaceInStrings("[PrintResultWidget] ", "");
        expected.sort();
        texts.sort();
        QCOMPARE(texts, expected);
    }

    void reprintLeavesTheResultDialogOpen()
    {
        PrintResultWidget dialog(PrintSucceeded);
        QSignalSpy reprints(&dialog, &PrintResultWidget::oneMoreSignal);
        dialog.show();

        click(dialog, "m_reprintButton");
        QVERIFY(dialog.isVisible());
        // The second button closes the dialog and must not raise the reprint signal as well, hence
        // the count of 1 below.
        click(dialog, "m_finishedButton");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(reprints.size(), 1);
    }

    void theToolBarKeepsTheOrderOfItsParts()
    {
        QMenu menu("View");
        // Held by pointer so that it can be destroyed below while the bar lives on.
        auto action = std::make_unique<QAction>("Open");
        QSignalSpy triggers(action.get(), &QAction::triggered);
        control::ToolBar bar;
        bar.addActionToToolBar(action.get());
        bar.addSeparatorToToolBar();
        bar.addStruct();
        bar.addMenuToToolBar(&menu, Qt::AlignRight);

        // Each call above adds one item to the row: 0 is the action's button, 1 the separator's
        // picture, 2 a spacer and 3 the menu's button.
        const QLayout *row = bar.layout();
        QCOMPARE(row->count(), 4);
        QVERIFY(!pictureOf(qobject_cast<QLabel *>(row->itemAt(1)->widget())).isNull());
        QVERIFY(row->itemAt(2)->spacerItem());
        QCOMPARE(row->itemAt(3)->alignment(), Qt::AlignRight);
        QTest::mouseClick(row->itemAt(0)->widget(), Qt::LeftButton);
        QCOMPARE(triggers.size(), 1);

        // The button has to keep its text after its action is gone, while a new menu title must
        // still reach the bar. Neither text gains a translation mark, because both belong to the
        // caller.
        action.reset();
        menu.setTitle("Ansicht");
        const MarkedLanguage language;
        QCOMPARE(textsOf(bar), QStringList({"Open", "Ansicht"}));
    }

    void theToolBarsButtonsHaveASmallerFont()
    {
        QAction action("Open");
        control::ToolBar bar;
        Theme::apply(&bar);
        QFont font;
        font.setPixelSize(20);
        bar.setFont(font);
        bar.addActionToToolBar(&action);
        bar.show();
        // The bar's 20 pixels become 18 on the button. The font is set before the button is added,
        // so a button has to take its size from the bar as it then is.
        QCOMPARE(child<QToolButton>(bar)->font().pixelSize(), 18);
    }

    void theCaptchaWidgetAnswersTheLatestCaptcha()
    {
        const QString picture = pngOf(Qt::red, {30, 20}).toBase64();
        VerificationWidget widget;
        QSignalSpy answers(&widget, &VerificationWidget::verificationLoginSignal);
        child<QLineEdit>(widget)->setText("7K2P");

        widget.verificationInfoChangedFromServer("c1", "data:image/png;base64," + picture);
        QCOMPARE(pictureOf(child<QLabel>(widget)).size(), QSize(30, 20));

        // Without the "data:image/png;base64," prefix the same picture is not accepted. The old
        // one must go too, or the user would answer "c1" under the id "c2". The text typed before
        // either captcha arrived is kept.
        widget.verificationInfoChangedFromServer("c2", picture);
        QVERIFY(pictureOf(child<QLabel>(widget)).isNull());
        click(widget, QString());
        QCOMPARE(answers, QList<QVariantList>({{"c2", "7K2P"}}));
    }

    void thePasswordWidgetPutsItsEyeBeneathTheField()
    {
        TabWidget tab;
        // The tab is the parent and deletes the widget.
        const auto *widget = new PasswordWidget(&tab);
        tab.show();
        const auto *eye = child<QToolButton>(*widget);
        QVERIFY(!eye->icon().pixmap(eye->iconSize()).isNull());
        // Positions mean something only once show() has run the layout. Both are compared as
        // coordinates within a parent, so the two children have to share one.
        QVERIFY(eye->y() > child<QLineEdit>(*widget)->geometry().bottom());
    }
};

TV_TEST_MAIN(ReadyWidgetsTest)
#include "tst_readywidgets.moc"
