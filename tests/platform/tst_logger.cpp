/*
 * Has four threads write to the shared logger at once, then reads the log back to check its size
 * limit, its newest line and that no line is torn or mixed with another.
 */
#include "host/tlogger.h"

#include "tests/support/testing.h"

#include <QRegularExpression>

#include <thread>

using namespace Testing;
using TvUtil::TLogger;

class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void theFileStaysBoundedAndItsLinesWhole()
    {
        const QString padding(1000, 'x');
        // Four threads each writing a 2000th of the limit in lines of over 1000 characters make
        // more than twice the limit.
        constexpr int linesPerThread = TLogger::maxFileSize / 2000;
        TLogger::instance()->debug("the first line", "[here]");

        std::vector<std::thread> threads(4);
        for (std::thread &thread : threads) {
            thread = std::thread([&] {
                for (int line = 0; line < linesPerThread; ++line)
                    TLogger::instance()->debug(padding, "[here]");
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        TLogger::instance()->debug("the last line", "[here]");

        const QString log = logText();
        QVERIFY(log.size() <= TLogger::maxFileSize);
        // Trimming must not throw nearly everything away either.
        QVERIFY(log.size() > TLogger::maxFileSize / 3);

        QStringList lines = log.split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines.takeLast().endsWith("[here] the last line"));
        const QRegularExpression whole(R"(^\d{4}-\d\d-\d\d [\d:.]{12} \[here\] x{1000}$)");
        // All remaining lines must be padding, so the first line has to be gone as well.
        QCOMPARE(lines.filter(whole).size(), lines.size());
    }
};

TV_TEST_MAIN(TestLogger)
#include "tst_logger.moc"
