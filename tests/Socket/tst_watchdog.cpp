/*
 * Lets the watchdog start and supervise a real process, a small network application copied to
 * where the watchdog looks for it. The two sides are steered through files in the temporary
 * folder: "started" collects the ids of the processes, and "silent" names those that must not
 * answer. What the watchdog itself has noticed is read from the log. The tests cover the search of
 * the process list, the replacement of a silent application and the sparing of one that never
 * answered.
 */
#include "Socket/HeartBeatThead.h"
#include "Socket/processlist.h"
#include "tests/support/testing.h"

#include <QDir>
#include <QStandardPaths>

#include <csignal>

using namespace Testing;

namespace {

// Five heartbeats, three seconds apart, go unanswered before anything is replaced.
constexpr int replacementPatience = 4 * patience;

// Every application appends its id and a space, so the ids stand in the order of their start.
QStringList startedIds()
{
    return QString(readFile(QDir::temp().filePath("started"))).split(' ', Qt::SkipEmptyParts);
}

// Signal 0 is not delivered and only tests whether the process is there. One that has ended but
// has not been waited for still counts as there.
bool exists(const QString &processId)
{
    return ::kill(processId.toInt(), 0) == 0;
}

// A watchdog on a thread of its own. What it has started ends with it.
class Watch
{
public:
    Watch()
    {
        // It gets no parent, because an object with a parent cannot be moved to another thread.
        // The thread's end deletes it.
        auto *watchdog = new HeartBeatWork;
        watchdog->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::started, watchdog, &HeartBeatWork::doWork);
        QObject::connect(&m_thread, &QThread::finished, watchdog, &QObject::deleteLater);
        m_thread.start();
    }

    ~Watch()
    {
        // The thread has to be over before its QThread is destroyed. "started" is removed
        // afterwards so that the next test counts from nothing, whereas "silent" stays until it is
        // written again.
        m_thread.quit();
        m_thread.wait();
        QFile::remove(QDir::temp().filePath("started"));
    }

private:
    QThread m_thread;
};

} // namespace

class TestWatchdog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The watchdog expects its application at this path beside the test.
        m_program = besideApplication("Network/KestrafabNetWork.app/Contents/MacOS/KestrafabNetWork");
        QVERIFY(QFileInfo(m_program).dir().mkpath("."));
        QVERIFY(QFile::copy(WATCHED_APPLICATION, m_program));

        // Another run of this test has an application of the same name, so the process list is cut down to ours.
        const QString script = QStringLiteral("#!/bin/sh\n'%1' \"$@\" | grep -F '%2'\n")
                                   .arg(QStandardPaths::findExecutable("ps"), besideApplication(""));
        const QString ps = writeFile(besideApplication("bin/ps"), script.toLocal8Bit());
        QVERIFY(QFile::setPermissions(ps, QFile::ReadOwner | QFile::ExeOwner));
        // Our folder comes first, so a search for ps finds the script. The script names the real
        // ps by its full path, looked up before this change, and so does not call itself.
        qputenv("PATH", besideApplication("bin:").toLocal8Bit() + qgetenv("PATH"));
    }

    void takesNamesAsPlainText()
    {
        const QString witness = QDir::temp().filePath("witness");
        QProcess reader;
        QVERIFY(startMentioning(reader, besideApplication("a [b] c")));

        // As a pattern, "[b]" would match a plain b and miss the brackets, while ".b." would match
        // them. Only a literal search gives these two results.
        QVERIFY(ProcessList::mentions("a [b] c"));
        QVERIFY(!ProcessList::mentions("a .b. c"));
        // If a shell ran this name, the witness file would appear.
        QVERIFY(!ProcessList::mentions("x; touch " + witness + "; echo"));
        QVERIFY(!QFile::exists(witness));
    }

    void startsTheApplicationAndReplacesItWhenItFallsSilent()
    {
        const Watch watch;
        QVERIFY(eventually([] { return answers() > 0; }));
        QCOMPARE(startedIds().size(), 1);
        const QString first = startedIds().first();

        QProcess editor;
        // This process merely has the application's path among its arguments. It must still be
        // running at the end, so a mention alone is no reason to end a process.
        QVERIFY(startMentioning(editor, m_program));
        // Silences the first application alone. Its replacement has another id and answers.
        writeFile(QDir::temp().filePath("silent"), first.toLatin1());
        QVERIFY(eventually([&] { return startedIds().size() == 2 && !exists(first); }, replacementPatience));
        // The fifth unanswered heartbeat brings the replacement, so the count never reaches 6.
        QVERIFY(logText().contains("  Count:5") && !logText().contains("  Count:6"));
        QVERIFY(logText().contains("Network is zombie process. Kill: true"));

        const int earlierAnswers = answers();
        QVERIFY(eventually([&] { return answers() > earlierAnswers; }));
        QVERIFY(exists(startedIds().last()));
        QCOMPARE(editor.state(), QProcess::Running);
    }

    void sparesAnApplicationThatHasNeverAnswered()
    {
        // Written before the watch begins, so that not even the first heartbeat is answered.
        writeFile(QDir::temp().filePath("silent"), "all");
        const Watch watch;

        // Others are started after a while, but the first must still be alive. Only an application
        // that has answered before is ended for its silence.
        QVERIFY(eventually([] { return startedIds().size() > 1; }, replacementPatience));
        QVERIFY(exists(startedIds().first()));
    }

private:
    static int answers() { return logText().count("HeartBeat Feedback  Count:0"); }

    // A process that waits for its input, with this text among its arguments.
    static bool startMentioning(QProcess &process, const QString &text)
    {
        // The "-" makes cat read its standard input, which stays open, so it waits there and does
        // not get as far as opening the text as a file.
        process.start("cat", {"-", text});
        return process.waitForStarted(patience);
    }

    QString m_program;
};

TV_TEST_MAIN(TestWatchdog)
#include "tst_watchdog.moc"
