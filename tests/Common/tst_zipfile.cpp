/*
 * Checks zipFile() by zipping random bytes, reading them back, and making the source or the write
 * fail.
 */
#include "Common/zipfile.h"

#include "tests/support/testing.h"

#include <QDir>
#include <QRandomGenerator>
#include <private/qzipreader_p.h>

#include <csignal>
#include <sys/resource.h>

using namespace Testing;

class TestZipFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A default generator has a fixed seed, so each run gets the same bytes; random bytes
        // hardly compress, so the zip stays far above the 50,000-byte limit set below.
        QRandomGenerator random;
        for (int i = 0; i < 100'000; ++i)
            m_content.append(char(random.generate()));
        writeFile(m_source, m_content);
    }

    void theZipHoldsTheFile()
    {
        QVERIFY(zipFile(m_source, m_zip, "cube.gcode"));
        QCOMPARE(QZipReader(m_zip).fileData("cube.gcode"), m_content);
    }

    void aSourceThatCannotBeReadFails()
    {
        QVERIFY(!zipFile(m_source + ".missing", m_zip, "cube.gcode"));
        QVERIFY(!zipFile(QDir::tempPath(), m_zip, "cube.gcode"));
    }

    void aWriteThatIsCutShortFails()
    {
        rlimit normal{};
        getrlimit(RLIMIT_FSIZE, &normal);
        const rlimit tight{rlim_t(m_content.size() / 2), normal.rlim_max};
        // By default this signal ends the process; ignored, it lets the write fail with an error
        // instead.
        std::signal(SIGXFSZ, SIG_IGN);

        setrlimit(RLIMIT_FSIZE, &tight);
        const bool written = zipFile(m_source, m_zip, "cube.gcode");
        // The limit holds for the whole process, so it is lifted before QVERIFY can return.
        setrlimit(RLIMIT_FSIZE, &normal);

        QVERIFY(!written);
        QVERIFY(!QFile::exists(m_zip));
    }

private:
    const QString m_source = QDir::temp().filePath("cube.gcode");
    const QString m_zip = QDir::temp().filePath("cube.zip");
    QByteArray m_content;
};

TV_TEST_MAIN(TestZipFile)
#include "tst_zipfile.moc"
