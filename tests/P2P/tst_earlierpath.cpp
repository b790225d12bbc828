#include "P2P/qp2preadwrite.h"

#include "P2P/p2pwidget.h"
#include "P2P/qworkerthreadread.h"
#include "P2P/qworkerthreadwrite.h"
#include "P2P/threadsamples.h"
#include "sandbox/printer/linkserver.h"
#include "tests/P2P/cloudreplies.h"
#include "tests/P2P/samples.h"
#include "tests/support/testing.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QMutex>
#include <QPushButton>
#include <QSemaphore>

using namespace Testing;
using Sandbox::LinkServer;
using Sandbox::LinkSession;

namespace {

/// A printer that keeps whatever it is sent, and answers the mode command with its reply.
class Recorder
{
public:
    explicit Recorder(const QString &sn, QByteArray reply = {})
        : m_reply(std::move(reply))
        , m_server([sn](const QString &targetId) { return targetId == "id-" + sn + ":key-" + sn; },
                   [this](LinkSession &session) { record(session); })
    {
    }

    const LinkServer &server() const { return m_server; }

    QByteArray received(int channel) const
    {
        const QMutexLocker lock(&m_mutex);
        return m_received[channel];
    }

    bool comesToHold(const QByteArray &content) const
    {
        return eventually([&] { return received(Link::dataChannel) == content; });
    }

private:
    void record(LinkSession &session)
    {
        if (session.received(Link::commandChannel) == QByteArray(1, '\0'))
            session.send(Link::textChannel, m_reply);
        const QMutexLocker lock(&m_mutex);
        for (const int channel : {Link::commandChannel, Link::dataChannel, Link::textChannel})
            m_received[channel] += std::exchange(session.received(channel), {});
    }

    const QByteArray m_reply;
    mutable QMutex m_mutex;
    QMap<int, QByteArray> m_received;
    LinkServer m_server;
};

ReplyMap listing(const QMap<QString, QString> &addresses)
{
    return ReplyMap::create(repliesListing(addresses, "p2p_conn"));
}

std::unique_ptr<QP2PReadWrite> ownerFor(const QString &address)
{
    auto owner = std::make_unique<QP2PReadWrite>();
    owner->sethttpsSelectData(listing({{"A", address}}));
    owner->setSn("A");
    return owner;
}

QByteArray headerFor(const QString &path, const QByteArray &content)
{
    return "PC_SEND_HEADER_TO_DEVICE#" + path.toUtf8() + "#$" + QByteArray::number(content.size()) + "${"
           + QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex() + "};";
}

using Start = void (QP2PReadWrite::*)(const QString &, const QString &);

void addSenders()
{
    QTest::addColumn<Start>("start");
    QTest::newRow("thread") << &QP2PReadWrite::startWorkThreadWrite;
    QTest::newRow("worker") << &QP2PReadWrite::startWriteWork;
}

} // namespace

Q_DECLARE_METATYPE(Start)

class TestEarlierPath : public QObject
{
    Q_OBJECT

    const QByteArray m_content = noise(20'000);
    const QString m_path = writeFile(besideApplication("würfel.7z"), m_content);

private slots:
    void cleanup() { Link::deinitialise(); }

    void aFileArrivesWhole_data() { addSenders(); }

    void aFileArrivesWhole()
    {
        QFETCH(Start, start);
        const Recorder printer("A");
        const auto owner = ownerFor(printer.server().address());
        const QSignalSpy results(owner.get(), &QP2PReadWrite::writeFileResultSignal);
        const QSignalSpy progress(owner.get(), &QP2PReadWrite::p2pTransferFileValueSignal);
        QCOMPARE(owner->initWrite(), 0);
        (*owner.*start)("user", m_path);

        QVERIFY(eventually([&] { return !results.isEmpty() && printer.server().openSessions() == 0; }));
        QCOMPARE(results.first(), QVariantList({"A", "0"}));
        QCOMPARE(progress.last().first().toInt(), 100);
        QCOMPARE(printer.received(Link::commandChannel), QByteArray("XZYH\x98\x3A").leftJustified(32, '\0'));
        QCOMPARE(printer.received(Link::textChannel), "user@" + headerFor(m_path, m_content));
        QCOMPARE(printer.received(Link::dataChannel), m_content);
    }

    void aStreamArrivesWholeWithoutASignal()
    {
        const Recorder printer("A");
        QCOMPARE(ownerFor(printer.server().address())->initWrite(), 0);
        QWorkerThreadWrite sender;
        const QSignalSpy results(&sender, &QWorkerThreadWrite::resultSendSignal);
        sender.initParams("user", m_path, gSessionId, Link::dataChannel);
        sender.run3();

        QVERIFY(printer.comesToHold(m_content));
        QCOMPARE(printer.received(Link::textChannel), headerFor(m_path, m_content));
        QVERIFY(results.isEmpty());
    }

    void aFailedSetUpIsAnnounced()
    {
        const auto owner = ownerFor("127.0.0.1:1");
        const QSignalSpy results(owner.get(), &QP2PReadWrite::writeFileResultSignal);
        const QSignalSpy errors(owner.get(), &QP2PReadWrite::errorMessageSignal);
        QCOMPARE(owner->initWrite(), -1);
        QCOMPARE(column(errors, 0), "Connect failed: -6  [ERROR_PPCS_DEVICE_NOT_ONLINE]");
        owner->startWriteWork("user", m_path);
        QCOMPARE(column(results, 1), "-1 -1");
    }

    void anUnknownPrinterDoesNotInheritTheLastOnesSession()
    {
        const Recorder printer("A");
        const auto owner = ownerFor(printer.server().address());
        const QSignalSpy results(owner.get(), &QP2PReadWrite::writeFileResultSignal);
        QCOMPARE(owner->initWrite(), 0);

        owner->sethttpsSelectData(ReplyMap::create());
        owner->setSn("B");
        QCOMPARE(owner->initWrite(), -1);
        owner->startWriteWork("user", m_path);
        QCOMPARE(column(results, 1), "-1 -1");
        QCOMPARE(printer.server().admittedSessions(), 1);
    }

    void theReaderDeliversTextsUntilItIsStopped()
    {
        const QByteArray full(1024, 'x');
        const Recorder printer("A", QByteArray("short").leftJustified(1024, '\0') + full);
        QCOMPARE(ownerFor(printer.server().address())->initWrite(), 0);
        QWorkerThreadRead reader;
        QByteArrayList texts;
        connect(&reader, &QWorkerThreadRead::resultReady, this, [&](const QByteArray &text) { texts << text; });
        reader.initParams(gSessionId, 256 + Link::textChannel, -1);
        reader.start();
        PPCS_Write(gSessionId, Link::commandChannel, "", 1);

        const bool arrived = eventually([&] { return texts.size() == 2; });
        reader.stop();
        QVERIFY(arrived);
        QCOMPARE(texts, QByteArrayList({"short", full}));
    }

    void theOwnerCanGoWhileItsThreadsWait_data() { addSenders(); }

    void theOwnerCanGoWhileItsThreadsWait()
    {
        QFETCH(Start, start);
        const QString large = writeFile(besideApplication("large"), "");
        QVERIFY(QFile::resize(large, 64 * 1024 * 1024));
        QSemaphore mayRead;
        const LinkServer stalled([](const QString &) { return true; },
                                 [&](LinkSession &session) {
                                     if (session.received(Link::dataChannel).isEmpty())
                                         return;
                                     mayRead.tryAcquire(1, patience);
                                     session.close();
                                 });
        const Recorder silent("A");
        auto readingOwner = ownerFor(silent.server().address());
        QCOMPARE(readingOwner->initWrite(), 0);
        readingOwner->startWorkThreadRead("");
        QVERIFY(eventually([&] { return silent.received(Link::commandChannel) == QByteArray(1, '\0'); }));
        readingOwner.reset();

        auto owner = ownerFor(stalled.address());
        bool underWay = false;
        connect(owner.get(), &QP2PReadWrite::p2pTransferFileValueSignal, [&] { underWay = true; });
        QCOMPARE(owner->initWrite(), 0);
        (*owner.*start)("user", large);
        QVERIFY(eventually([&] { return underWay; }));
        const int logged = logText().size();
        owner.reset();
        mayRead.release();

        QVERIFY(logText().mid(logged).contains("Transfer Failed!"));
        QVERIFY(!logText().mid(logged).contains("CLOSED_REMOTE"));
    }

    void thePanelSendsToThePrinterOnShow()
    {
        const Recorder a("A");
        const Recorder b("B");
        P2PWidget panel;
        const QSignalSpy keyRequests(&panel, &P2PWidget::selectDskSignal);
        const QSignalSpy answers(&panel, &P2PWidget::sendFileResultSignal);
        panel.httpSelectChangedSlot(
            listing({{"A", a.server().address()}, {"B", b.server().address()}, {"C", "127.0.0.1:1"}}));
        const auto send = [&](int id) {
            const QString command = QString("SOCKET_CMD_SEND_FILE,%1,%2").arg(id).arg(m_path);
            panel.sendFile(command);
            panel.sendFile("SOCKET_CMD_SEND_FILE,99");
            return eventually([&] { return answers.size() == id; }) ? answers.last().first().toString().remove(command)
                                                                    : "no answer";
        };

        QCOMPARE(send(1), ",0");
        QVERIFY(a.comesToHold(m_content));
        QCOMPARE(b.server().admittedSessions(), 0);

        panel.findChild<QComboBox *>()->setCurrentText("B");
        QCOMPARE(send(2), ",0");
        QVERIFY(b.comesToHold(m_content));

        panel.findChild<QComboBox *>()->setCurrentText("C");
        QCOMPARE(send(3), ",-1");
        QCOMPARE(column(keyRequests, 0), "A B C");
    }

    void thePanelsButtonsActOnThePrinterOnShow()
    {
        const Recorder printer("A");
        P2PWidget panel;
        const QSignalSpy keyRequests(&panel, &P2PWidget::selectDskSignal);
        const auto click = [&](const QString &text) {
            for (QPushButton *button : panel.findChildren<QPushButton *>()) {
                if (button->text() == text)
                    button->click();
            }
        };
        panel.httpSelectChangedSlot(listing({{"A", printer.server().address()}}));

        click("Select DSK");
        QCOMPARE(column(keyRequests, 0), "A");
        click("Receive File");
        QVERIFY(eventually([&] { return printer.received(Link::commandChannel) == QByteArray(1, '\0'); }));
        click("Transfer File");
        QVERIFY(eventually([&] { return logText().contains("Send File: 1.7z"); }));
        QVERIFY(eventually([&] { return printer.received(Link::commandChannel).contains("XZYH"); }));
    }

    void thePanelListsPrintersUpToTheFirstWithoutASerial()
    {
        P2PWidget panel;
        const QVariantList printers{QVariantMap{{"station_sn", "A"}}, QVariantMap(), QVariantMap{{"station_sn", "B"}}};
        for (const auto &[code, listed] : {std::pair(0, 1), std::pair(1, 0)}) {
            panel.updateWidget({{SELECT_CMD_TYPE_DEVICE_LIST, {{"code", code}, {"data", printers}}}});
            QCOMPARE(panel.findChild<QComboBox *>()->count(), listed);
        }
    }

    void theSamplesRunAndEnd()
    {
        QWorkThread thread;
        const QSignalSpy results(&thread, &QWorkThread::resultReady);
        thread.start();
        QVERIFY(thread.wait(patience));
        QCOMPARE(results.size(), 1);

        // A thread that outlived the controller would abort the test, and a worker that did would leak.
        Controller controller;
        emit controller.operate("work");
    }
};

TV_TEST_MAIN(TestEarlierPath)
#include "tst_earlierpath.moc"
