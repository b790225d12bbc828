/*
 * Pins down the bytes and texts that the transfer code produces, without any connection. The
 * encoders for frames and session commands are compared with fixed hexadecimal strings, so a
 * change in field order, width or byte order shows up here. The remaining tests cover the header
 * text, the statistics line, the names of link results and the measuring of an open stream, mostly
 * at their limits.
 */
#include "P2P/transferframes.h"

#include "P2P/transferutilities.h"
#include "tests/support/testing.h"

using namespace Testing;

namespace {

constexpr ClientId clientId = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

} // namespace

class TestTransferFrames : public QObject
{
    Q_OBJECT

private slots:
    void encodesAsThePrinterExpects_data()
    {
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<QByteArray>("hex");
        const auto row = [](const char *name, const QByteArray &encoded, const QByteArray &hex) {
            QTest::newRow(name) << encoded << hex;
        };

        const TransferHeader header{"würfel.zip", 5, "5d41402abc4b2a76b9719d911017c592", "Desk", "u1", clientId};
        // The length field 4a000000 is 74 with the lowest byte first: 73 bytes of text and the
        // closing zero byte. It counts bytes, not characters, and the ü takes two.
        row("header", TransferFrame{P2P_FRAME_HEADER, 0, 0, header.text().toUtf8() + '\0'}.encode(),
            "aabb0000000000004a000000302c77c3bc7266656c2e7a69702c352c3564343134303261626334623261373662393731396439"
            "3131303137633539322c4465736b2c75312c303132333435363738396162636465660057f3");
        row("data", TransferFrame{P2P_FRAME_DATA, 0, 0, "hello"}.encode(), "aabb0100000000000500000068656c6c6f521a");
        // The offset 0x60000 is written lowest byte first as 00000600, after the count 03. The
        // last two bytes are chopped off, so this row covers only the fields and the payload.
        row("count and offset", TransferFrame{P2P_FRAME_DATA, 3, 0x60000, "x"}.encode().chopped(2),
            "aabb0103000006000100000078");
        row("end", TransferFrame().encode(), "aabb020000000000000000008ade");
        row("session command", P2pHeaderCmd{&clientId}.encode(),
            "585a5948983a1000000000000000000030313233343536373839616263646566");
        // Both commands are 32 bytes long. Without a client id, the 26 bytes after the first six
        // are zero.
        row("earlier session command", P2pHeaderCmd().encode(), "585a5948983a" + QByteArray(52, '0'));
    }

    void encodesAsThePrinterExpects()
    {
        QFETCH(QByteArray, encoded);
        QFETCH(QByteArray, hex);
        QCOMPARE(encoded.toHex(), hex);
    }

    void theHeaderAlwaysHasSevenFields()
    {
        // Commas inside names would add fields, so they become underscores, while an empty
        // checksum keeps its place between two commas. The size is above the signed 32-bit limit
        // of 2,147,483,647, and the client id ends at its first zero byte, which drops the x.
        const TransferHeader header{"a,b.zip", 4'000'000'000, "", "Desk, left", "u1", {'p', 'c', '\0', 'x'}};
        QCOMPARE(header.text(), "0,a_b.zip,4000000000,,Desk_ left,u1,pc");
    }

    void theStatisticsSurviveAnInstantTransfer()
    {
        // The speed comes from the 4000 bytes sent, not from the file's 5000: between 3 and 4
        // KByte a second, cut to 3.
        QCOMPARE(transferStatisticsLine(5000, 4000, 1034, -2),
                 "FileSize:5000, SendSize:4000 Byte, Time:  1.034 sec, speed:   3 KByte/sec, errcode:-2");
        // A time of zero must give a speed of 0 and not a division by zero.
        QVERIFY(transferStatisticsLine(5, 5, 0, 0).contains("Time:  0.000 sec, speed:   0 KByte/sec"));
    }

    void everyResultHasAName()
    {
        QCOMPARE(linkResultName(1), "NoError");
        QCOMPARE(linkResultName(0), "ERROR_PPCS_SUCCESSFUL");
        QCOMPARE(linkResultName(-12), "ERROR_PPCS_SESSION_CLOSED_REMOTE");
        // -22 is the lowest code with a name, so -23 gets the fallback text.
        QCOMPARE(linkResultName(-22), "ERROR_PPCS_FAIL_TO_CREATE_THREAD");
        QCOMPARE(linkResultName(-23), "Unknown, something is wrong!");
    }

    void measuringAStreamLeavesItsPosition()
    {
        const QString path = writeFile(besideApplication("hello"), "hello");
        const std::unique_ptr<FILE, int (*)(FILE *)> stream(fopen(qPrintable(path), "rb"), fclose);
        // Moves the stream to position 1. After measuring, the next character must be e; a
        // measurement that went back to the start would give h again.
        QCOMPARE(fgetc(stream.get()), 'h');
        QCOMPARE(TransferUtilities::fsize(stream.get()), 5);
        QCOMPARE(fgetc(stream.get()), 'e');
        QCOMPARE(TransferUtilities::fsize(nullptr), -1);
    }
};

TV_TEST_MAIN(TestTransferFrames)
#include "tst_transferframes.moc"
