#include "tests/journeys/journey.h"

#include <QDesktopServices>

using namespace Sandbox;
using namespace Testing;
using namespace TvConst;

class TestPrivacyJourney : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        World::Plan plan;
        plan.printers.clear();
        QVERIFY(m_world.start(plan));
    }

    void opensThePageInTheHostsLanguage()
    {
        Journey journey(m_world);
        QVERIFY(journey.start());

        journey.slicer.sendFromMainWindow(Msg::PRIVACY_PROTOCOL, {{"type", "terms"}, {"Language", QLocale::Korean}});

        QVERIFY(eventually([&] { return !journey.slicer.openedPages().isEmpty(); }));
        QCOMPARE(journey.slicer.openedPages(), {QUrl(m_world.cloud().url(CloudPath::privacyPage))});
        const Cloud::Request request = m_world.cloud().requests(CloudPath::privacy).last();
        QCOMPARE(request.query.toString(), "type=terms");
        QCOMPARE(request.header("Language"), "ko");
    }

    void opensNothingButWebPages_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::newRow("local file") << QByteArray("file:///etc/passwd");
        QTest::newRow("another program's scheme") << QByteArray("smb://files.example/share");
    }

    void opensNothingButWebPages()
    {
        QFETCH(QByteArray, location);
        Journey journey(m_world);
        QVERIFY(journey.start());
        QDesktopServices::setUrlHandler(QUrl(location).scheme(), &journey.slicer, "openPage");
        m_world.cloud().replaceNext(CloudPath::privacy, Cloud::Reply::redirect(location));

        journey.slicer.sendFromMainWindow(Msg::PRIVACY_PROTOCOL);

        QVERIFY(eventually([&] { return logText().contains(location); }));
        QVERIFY(journey.slicer.openedPages().isEmpty());
    }

private:
    World m_world;
};

TV_TEST_MAIN(TestPrivacyJourney)
#include "tst_privacyjourney.moc"
