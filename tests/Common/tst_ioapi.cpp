/*
 * Checks the IoApi helpers on real files for text, folder copies and file listings. init()
 * replaces m_folder before each test function and each data row, which deletes the folder of the
 * one before, and path() resolves names inside it, so the tests share no files there. The copy
 * tests first build a small tree and then look at both the return value and what is left on disk.
 */
#include "Common/ioapi.h"

#include "tests/support/testing.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Testing;
using TvUtil::IoApi;

class TestIoApi : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }

    void writesAndReadsText()
    {
        const QString file = path("notes.txt");
        QVERIFY(IoApi::write(file, "to be replaced"));
        QVERIFY(IoApi::write(file, "Düse\r\n"));
        QVERIFY(IoApi::append(file, "\r\nbed\n"));
        QVERIFY(IoApi::touch(file));

        // The ü is stored as the two UTF-8 bytes C3 BC, and neither writing nor appending changes
        // the line ends.
        QCOMPARE(readFile(file), "D\xC3\xBCse\r\n\r\nbed\n");
        QCOMPARE(IoApi::readAll(file), "Düse\r\n\r\nbed\n");
        // The carriage returns go, the empty line stays, and the last newline adds no fourth
        // entry.
        QCOMPARE(IoApi::getLines(file), QStringList({"Düse", "", "bed"}));

        QVERIFY(IoApi::getLines(path("new")).isEmpty());
        QVERIFY(IoApi::touch(path("new")));
        QVERIFY(QFile::exists(path("new")));
    }

    void reportsTextThatWasNotWritten()
    {
        QVERIFY(!IoApi::write(path("missing/notes.txt"), "text"));
        // This Linux device can be opened but refuses data for lack of space, so the error shows
        // up only once something is written.
        QVERIFY(!IoApi::write("/dev/full", "text"));
        QVERIFY(!IoApi::write(writeFile(path("notes.txt"), "old"), "text", QIODevice::ReadOnly));
    }

    void copiesATree()
    {
        writeFile(path("from/a"), "new");
        writeFile(path("from/sub/b"), "deep");
        writeFile(path("from/.hidden"), "secret");
        writeFile(path("to/a"), "old");

        QVERIFY(!IoApi::copyDir(path("from"), path("to"), false));
        QCOMPARE(readFile(path("to/a")), "old");

        QVERIFY(IoApi::copyDir(path("from"), path("to"), true));
        QCOMPARE(readFile(path("to/a")), "new");
        QCOMPARE(readFile(path("to/sub/b")), "deep");
        QVERIFY(!QFile::exists(path("to/.hidden")));

        // A missing source counts as a success and still creates the target with its parent.
        QVERIFY(IoApi::copyDir(path("missing"), path("made/here"), false));
        QVERIFY(QDir(path("made/here")).exists());
    }

    void refusesACopyThatWouldNotEndOrWouldDestroyItsSource_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("linkedTo");
        QTest::newRow("onto itself") << "from"
                                     << "";
        QTest::newRow("into itself") << "from/inner"
                                     << "";
        QTest::newRow("link back up") << "to"
                                      << "from";
        QTest::newRow("link to the target") << "to"
                                            << "to";
        QTest::newRow("link to the file that it would replace") << "to"
                                                                << "to/link";
    }

    void refusesACopyThatWouldNotEndOrWouldDestroyItsSource()
    {
        QFETCH(QString, target);
        QFETCH(QString, linkedTo);
        writeFile(path("from/a"), "precious");
        // In the last row from/link points at to/link, so copying the link would overwrite the
        // very file being read.
        writeFile(path(linkedTo == "to/link" ? linkedTo : "to/other"), "precious");
        if (!linkedTo.isEmpty())
            QVERIFY(QFile::link(path(linkedTo), path("from/link")));

        QVERIFY(!IoApi::copyDir(path("from"), path(target), true));

        QCOMPARE(readFile(path("from/a")), "precious");
        QVERIFY(linkedTo.isEmpty() || QFile::exists(path(linkedTo)));
        // A second level of nesting would mean that the copy had walked into its own output.
        QVERIFY(!QFile::exists(path(target + "/link/link")) && !QFile::exists(path(target + "/inner/inner")));
    }

    void listsFilesDepthFirst()
    {
        for (const char *name : {"a.gcode", "Z.gcode", "skip.txt", ".hidden.gcode", "B/2.gcode", "a/1.gcode"})
            writeFile(path(name), "");
        // Following this link would lead back to the top and never end.
        QVERIFY(QFile::link(m_folder->path(), path("a/up")));
        const auto names = [&](IoApi::SearchOption option) {
            QStringList list;
            for (const QFileInfo &file : IoApi::getFiles(m_folder->path(), {"*.gcode"}, option))
                list.append(file.fileName());
            return list;
        };

        QCOMPARE(names(IoApi::TopLevelOnly), QStringList({"Z.gcode", "a.gcode"}));
        // Files of a folder come before those of its subfolders; Z precedes a among the files, yet
        // folder a precedes folder B.
        QCOMPARE(names(IoApi::Recursive), QStringList({"Z.gcode", "a.gcode", "1.gcode", "2.gcode"}));
        QCOMPARE(names(IoApi::SearchOption(2)), QStringList());
    }

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

TV_TEST_MAIN(TestIoApi)
#include "tst_ioapi.moc"
