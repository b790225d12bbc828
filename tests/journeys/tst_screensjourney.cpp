#include "tests/journeys/journey.h"
#include "tests/support/widgets.h"

#include <QRegularExpression>

using namespace Sandbox;
using namespace Testing;

using Opener = std::function<bool(Journey &)>;
Q_DECLARE_METATYPE(Opener)

namespace {

const QString printerName = "<i>A</i>";

/// Whether a new label in this widget gets the plugin's look.
bool isThemed(QWidget *widget)
{
    QLabel probe(widget);
    probe.ensurePolished();
    return probe.font().pixelSize() == 14 && probe.palette().color(QPalette::WindowText) == Qt::white;
}

/// The words within a window that were not translated anew, apart from those that are never translated.
QStringList staleTexts(const QWidget &window)
{
    static const QStringList outsideText{"labelPainterName", "m_usrNameLabel", "regionName",      "m_acountName",
                                         "m_acountEmail",    "m_pushTurkey",   "m_currentRegion", "pathLabel"};
    static const QRegularExpression word("[A-Za-z]{3}");
    static const QRegularExpression mark(R"(\[\w+\] )");

    QStringList stale;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const QString text = textOf(*widget);
        if (text.contains(word) && !text.contains(mark) && !outsideText.contains(widget->objectName()))
            stale += text;
    }
    return stale;
}

QStringList labelsThatRenderThePrintersName(const QWidget &window)
{
    QStringList names;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text().contains(printerName) && label->textFormat() != Qt::PlainText)
            names += label->objectName();
    }
    return names;
}

Opener clicking(const QStringList &buttons)
{
    return [buttons](Journey &journey) {
        return std::all_of(buttons.begin(), buttons.end(),
                           [&](const QString &name) { return journey.user.click(name); });
    };
}

Opener on(Slicer::Tab tab, const Opener &opener)
{
    return [=](Journey &journey) {
        journey.slicer.showTab(tab);
        return opener(journey);
    };
}

bool restOnThePrinter(Journey &journey)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(child<QLabel>(journey.slicer, "labelPainterName")->parentWidget(), &enter);
    return true;
}

bool pickARegion(Journey &journey)
{
    return clicking({"Account", "Log Out", "m_pushTurkey"})(journey) && journey.user.pickRow(World::homeRegion);
}

} // namespace

/// What holds for every window of the built plugin, wherever the host has put it.
class TestScreensJourney : public QObject
{
    Q_OBJECT

    World m_world;

private slots:
    void initTestCase()
    {
        World::Plan plan;
        plan.printers = {{printerName}};
        QVERIFY(m_world.start(plan));
        m_world.cloud().offerUpdate({"1.1.0", QByteArray(1 << 20, '\0'), "Smoother first layers."});
        m_world.cloud().spoilDownloads({Cloud::DownloadFault::Stalled});
    }

    void cleanup() { m_world.cloud().release(CloudPath::installer); }

    void theMainWindowIsThemedAndTheHostIsNot()
    {
        Journey journey(m_world);
        QVERIFY(journey.startSignedIn());
        QVERIFY(User::sees("Choose a file to start printing."));
        QWidget *window = journey.slicer.networkWindow();

        QVERIFY(isThemed(window));
        QVERIFY(!isThemed(window->parentWidget()));
        QCOMPARE(qApp->styleSheet(), QString());
        QCOMPARE(labelsThatRenderThePrintersName(*window), QStringList());

        const MarkedLanguage language;
        QCOMPARE(staleTexts(*window), QStringList());
    }

    void aDialogIsThemedAndFollowsTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<Opener>("open");
        QTest::addColumn<bool>("isKept"); // the others are made for each showing, in the language of the moment
        const auto row = [](const char *className, const Opener &open, bool isKept = true) {
            QTest::newRow(className) << QByteArray(className) << open << isKept;
        };

        row("LogInWidget", clicking({"Account"}));
        row("OnlinePathWidgt", clicking({"Cloud"}));
        row("ChooseDevice", on(Slicer::PrepareTab, clicking({"Print"})));
        row("UpdateWidget", on(Slicer::PreferencesTab, clicking({"Download Update"})));
        row("UploadLogWidget", on(Slicer::PreferencesTab, clicking({"Upload Log"})));
        row("DeviceTips", restOnThePrinter, false);
        row("control::MessageDialog", pickARegion, false);
    }

    void aDialogIsThemedAndFollowsTheLanguage()
    {
        QFETCH(QByteArray, className);
        QFETCH(Opener, open);
        QFETCH(bool, isKept);
        Journey journey(m_world);
        QVERIFY(journey.startSignedIn());

        bool shown = false;
        bool themed = false;
        QStringList rendered;
        QStringList stale;
        journey.user.whenShown(className, [&](QWidget *dialog) {
            shown = true;
            themed = isThemed(dialog);
            rendered = labelsThatRenderThePrintersName(*dialog);
            if (isKept) {
                const MarkedLanguage language;
                stale = staleTexts(*dialog);
            }
            dialog->close();
        });
        QVERIFY(open(journey));
        QVERIFY(eventually([&] { return shown; }));

        QVERIFY(themed);
        QCOMPARE(rendered, QStringList());
        QCOMPARE(stale, QStringList());
        QVERIFY(!isThemed(&journey.slicer));
    }
};

TV_TEST_MAIN(TestScreensJourney)
#include "tst_screensjourney.moc"
