/*
 * Connects a source object and its replica through two remote object nodes in one process, then
 * checks that signals, calls and properties cross in both directions.
 */
#include "host/fdmrpcwrapper.h"
#include "rep_fdmrpc_replica.h"

#include "tests/support/testing.h"

using namespace Testing;

class TestFdmRpc : public QObject
{
    Q_OBJECT

private slots:
    void aReplicaInAnotherNodeDrivesTheSource()
    {
        const QUrl address("local:preview");
        QRemoteObjectHost host(address);
        fdmRpcWrapper source;
        QVERIFY(host.enableRemoting(&source));

        QRemoteObjectNode node;
        QVERIFY(node.connectToNode(address));
        const std::unique_ptr<fdmRpcReplica> replica(node.acquire<fdmRpcReplica>());
        // The replica is unusable until the source's state has arrived.
        QVERIFY(eventually([&] { return replica->isReplicaValid(); }));
        QVERIFY(replica->gcodeComplete());

        QSignalSpy files(replica.get(), &fdmRpcReplica::msgFromFdmGcodePaser);
        source.pubMsgFromFdmGcodePaser("/models/cube.gcode");
        QVERIFY(files.wait(patience));
        QCOMPARE(files.first().first(), "/models/cube.gcode");

        // Wider than 32 bits, so a truncated address would be noticed.
        const qulonglong widgetAddress = 0x7FFF12345678;
        QSignalSpy times(&source, &fdmRpcWrapper::gcodeTotalTimeChanged);
        QSignalSpy progress(&source, &fdmRpcWrapper::progress);
        replica->pushWid(widgetAddress);
        replica->pushGcodeTotalTime(90.5F);
        // The repeated value must not raise a second change signal.
        replica->pushGcodeTotalTime(90.5F);
        // Sent last on the same connection, so once its signal arrives the earlier pushes have
        // been applied and can be compared without waiting.
        replica->msgFromGcodepreview(100);
        QVERIFY(progress.wait(patience));
        QCOMPARE(progress.first().first(), 100);
        QCOMPARE(source.wid().toULongLong(), widgetAddress);
        QCOMPARE(source.gcodeTotalTime(), 90.5F);
        QCOMPARE(times.size(), 1);

        source.setPassParams(widgetAddress);
        QVERIFY(eventually([&] { return replica->passParams().toULongLong() == widgetAddress; }));
    }
};

TV_TEST_MAIN(TestFdmRpc)
#include "tst_fdmrpc.moc"
