#include "Network/versionorder.h"

#include "tests/support/testing.h"

class TestVersionOrder : public QObject
{
    Q_OBJECT

private slots:
    void ranks_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("forwards");
        QTest::addColumn<int>("backwards");
        const auto row = [](const char *first, const char *second, int forwards, int backwards) {
            QTest::addRow("'%s' and '%s'", first, second) << first << second << forwards << backwards;
        };

        row("", "1.0.0", -999, -999);
        row("v1.2.3", "V1.2.3", 0, 0);
        row("1.2.3", "v1.2.3", 0, 0);
        row("1.10.0", "1.9.9", 1, -1);
        row("2.0.0", "1.9.9.9", 1, -1);
        row("v1_2_4", "1.2.3", 1, -1);
        row("1.2.3.0", "1.2.3", 1, -1);
        row("1.2.3.5", "1.2.3.4", 1, -1);
        row("1.2.1", "1.2", 1, -1);
        row("1.2.0.1", "1.2", 1, -1);
        row("1.2.3", "vV1.2.3", 1, -1);
        row("1.2.1", "1.2.3-beta", 1, -1);
        row("1.2.3", "1.2.03", -1, -1);
        row("1_2_3", "1.2.3", -1, -1);
        row("1.2.3.4.5", "1.2.3", -1, -1);
        row("1.2.3.4.5", "1.2.3.9", -1, -1);
    }

    void ranks()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QTEST(int(compareVersions(first, second)), "forwards");
        QTEST(int(compareVersions(second, first)), "backwards");
    }
};

TV_TEST_MAIN(TestVersionOrder)
#include "tst_versionorder.moc"
