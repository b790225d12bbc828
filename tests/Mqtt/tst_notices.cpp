/*
 * Feeds hand-made frames to a client tool and checks which notices it stores, how often it
 * announces them and which key it uses for which printer. A text is encrypted, framed and, where a
 * test damages it, resealed, so that it fails only at the intended check. It then enters through
 * receive(), whose topic names the printer. Every test starts with a new tool that knows two
 * printers, each with its own key.
 */
#include "Common/aescbc.h"
#include "Mqtt/mqtttopics.h"
#include "tests/Mqtt/messagingrig.h"

#include <QRandomGenerator>

using namespace Testing;

namespace {

const QByteArray goodNotice = R"({"commandType":1003,"currentTemp":21050})";

QByteArray encrypted(const QByteArray &text, const char *key = firstKey)
{
    return AesCbc::encrypt(text, QByteArray::fromHex(key), messagingIv).value_or("");
}

QByteArray frame(const QByteArray &payload, uint8_t packetType = MQTT_PACKET_SINGLE)
{
    return MqttFrame::encode(packetType, 1, 0, {}, payload);
}

/// Sets the length field and the check byte right.
QByteArray resealed(QByteArray message)
{
    // The length goes in first because the check byte, an exclusive or of all the bytes before it,
    // covers it too. Only the low 16 bits of the size are kept. The message needs at least four
    // bytes.
    message[2] = char(message.size());
    message[3] = char(message.size() >> 8);
    message.back() = char(std::accumulate(message.begin(), message.end() - 1, 0, std::bit_xor<>()));
    return message;
}

QByteArray with(QByteArray message, int offset, char byte)
{
    message[offset] = byte;
    return message;
}

} // namespace

class TestNotices : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMqttClientTool> m_tool;
    // Counts the tool's update signals since init(). The helper reads() can add to it, so tests
    // compare the count before they call that.
    int m_announcements = 0;

    void receive(const QByteArray &message, const QString &sn = "SN1")
    {
        m_tool->receivedMessage(message, MqttTopics::notice(sn));
    }

    void notify(const QByteArray &text) { receive(frame(encrypted(text))); }

    QMap<mqtt_command_type_e, QVariant> stored(const QString &sn = "SN1") const
    {
        return m_tool->getMqttRecvData()->value(sn);
    }

    QList<int> storedTypes(const QString &sn = "SN1") const
    {
        // The keys of a QMap come in ascending order, so expected lists must be sorted, whatever
        // the order of arrival.
        const QList<mqtt_command_type_e> types = stored(sn).keys();
        return {types.begin(), types.end()};
    }

    // Tells whether the tool can decrypt a notice for this printer that was encrypted with the
    // given key. The store is emptied first, so that an earlier notice cannot pass for this one;
    // whatever a test had stored is lost.
    bool reads(const QString &sn, const char *key)
    {
        m_tool->setMqttData({});
        receive(frame(encrypted(goodNotice, key)), sn);
        return !stored(sn).isEmpty();
    }

private slots:
    void initTestCase() { writeMessagingSettings(); }

    // Qt Test runs this before every test function and every data row, so no keys, fragments or
    // counts carry over. The connection needs no cleaning up, because it ends with the old tool.
    void init()
    {
        m_tool = std::make_unique<QMqttClientTool>("machine-1");
        m_tool->init();
        m_tool->httpSelectChangedSlot(printerList({{"SN1", firstKey}, {"SN2", secondKey}}));
        m_announcements = 0;
        connect(m_tool.get(), &QMqttClientTool::mqttRecvDataUpdateSignal, [this] { ++m_announcements; });
    }

    void findsTheNoticesInAText_data();

    void findsTheNoticesInAText()
    {
        QFETCH(QByteArray, text);
        notify(text);
        QTEST(storedTypes(), "types");
        QTEST(m_announcements, "announcements");
    }

    // The types in the loop are answers: each one vanishes when the same printer sends its next
    // notice, while 1008 stays. After 1009, for example, the store holds 1008 and 1009 but no
    // longer 1007. The entry for 1008 remains, but its value has gone from 2 to 0 by the end. The
    // answer stored for SN2 is untouched, since SN2 has sent nothing more.
    void answersCountOnlyUntilThePrintersNextNotice()
    {
        receive(frame(encrypted(R"({"commandType":1009})", secondKey)), "SN2");
        notify(R"({"commandType":1008,"value":2})");
        QCOMPARE(stored()[MQTT_CMD_PRINT_CONTROL].toMap()["value"], 2);

        for (const int type : {1007, 1009, 1010, 1011}) {
            notify("{\"commandType\":" + QByteArray::number(type) + '}');
            QCOMPARE(storedTypes(), QList<int>({qMin(type, 1008), qMax(type, 1008)}));
        }
        QCOMPARE(stored()[MQTT_CMD_PRINT_CONTROL].toMap()["value"], 0);
        QCOMPARE(storedTypes("SN2"), QList<int>{1009});
    }

    void aTextWithDamagedPaddingStillCounts()
    {
        // Spaces fill the text to 64 bytes, so padding takes a whole block of its own, and
        // chopping 16 bytes removes exactly that. The notice has 40 characters and ends in the
        // third block, so it survives even if the fourth is given up.
        receive(frame(encrypted(goodNotice.leftJustified(64)).chopped(16)));
        QCOMPARE(storedTypes(), QList<int>{1003});
    }

    // The second column tells whether a dropped message must also leave a failure line in the log.
    // The good frame has 113 bytes: 64 of header, 48 of payload and the check byte.
    void dropsWhatIsNotAGoodFrame_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("logged");
        const QByteArray good = frame(encrypted(goodNotice));
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("under 25 bytes") << resealed(good.left(24)) << true;
        QTest::newRow("shorter than its header") << resealed(good.left(64)) << true;
        QTest::newRow("changed byte") << with(good, 20, 1) << true;
        // Resealing makes the check byte right again, so the magic is all that is wrong here. In
        // the row before, the check byte is left wrong on purpose.
        QTest::newRow("wrong magic") << resealed(with(good, 1, 'B')) << false;
        QTest::newRow("cut off") << good.chopped(16) << false;
        // The real size is 113 + 65,536 = 65,649, whose low 16 bits are 113 again. Comparing the
        // size as a 16-bit number would accept this message.
        QTest::newRow("length right only in 16 bits") << resealed(good + QByteArray(65'536, '\0')) << false;
        QTest::newRow("not encrypted") << resealed(with(good, 8, 'P')) << false;
        QTest::newRow("no payload") << frame({}) << false;
        QTest::newRow("unknown packet type") << frame(encrypted(goodNotice), 0xC4) << false;
        QTest::newRow("middle without a first") << frame(encrypted(goodNotice), MQTT_PACKET_MIDDLE) << true;
        QTest::newRow("last without a first") << frame(encrypted(goodNotice), MQTT_PACKET_LAST) << false;
    }

    void dropsWhatIsNotAGoodFrame()
    {
        QFETCH(QByteArray, message);
        notify(goodNotice);
        const int before = logText().count("Mqtt Cmd State Fail");

        receive(message);
        // The one announcement belongs to the good notice sent beforehand. This must be checked
        // before reads(), which sends another and shows that the printer is still heard after the
        // bad message.
        QCOMPARE(m_announcements, 1);
        QTEST(logText().count("Mqtt Cmd State Fail") > before, "logged");
        QVERIFY(reads("SN1", firstKey));
    }

    void survivesRandomFrames()
    {
        // A fixed seed gives the same frames on every run, so a failure can be repeated.
        QRandomGenerator random(1);
        for (int round = 0; round < 1000; ++round) {
            QByteArray payload(random.bounded(1500), '\0');
            std::generate(payload.begin(), payload.end(), [&] { return char(random.generate()); });
            const QByteArray message = frame(payload, MQTT_PACKET_SINGLE + random.bounded(4));
            // Resealing gets the random content past the length and check byte tests and into the
            // code behind them. The shortest frame has 65 bytes and loses at most 59, so six
            // remain and resealed() can write its fields.
            receive(resealed(with(message, 6, char(random.bounded(3))).chopped(random.bounded(60))));
        }
        QVERIFY(reads("SN1", firstKey));
    }

    // Unknown types are stored as well, so 500 of them would grow the store without a limit. A
    // known type must still find its place after they have been cut short.
    void inventedTypesDoNotFillTheStore()
    {
        for (int type = 2000; type < 2500; ++type)
            notify("{\"commandType\":" + QByteArray::number(type) + '}');
        notify(goodNotice);
        QVERIFY(stored().size() < 300);
        QVERIFY(stored().contains(MQTT_CMD_NOZZLE_TEMP));
    }

    void eachPrinterHasItsOwnFragments()
    {
        // With one byte of padding, 4095 characters make 4096 bytes, sent as 2000, 2000 and 96.
        // The notice stands at the very end of the text, so it is found only if every fragment is
        // joined in order.
        const QByteArray longest = goodNotice.rightJustified(4095);
        const QByteArray fromFirst = encrypted(longest);
        const QByteArray fromSecond = encrypted(longest, secondKey);

        // A new first fragment must replace this unfinished message, not be appended to it.
        receive(frame("an unfinished message", MQTT_PACKET_FIRST));
        for (const uint8_t type : {MQTT_PACKET_FIRST, MQTT_PACKET_MIDDLE, MQTT_PACKET_LAST}) {
            QCOMPARE(m_announcements, 0);
            const int offset = (type - MQTT_PACKET_FIRST) * 2000;
            // The printers take turns, so a buffer shared between them would mix the two
            // ciphertexts.
            receive(frame(fromFirst.mid(offset, 2000), type), "SN1");
            receive(frame(fromSecond.mid(offset, 2000), type), "SN2");
        }
        QCOMPARE(storedTypes("SN1"), QList<int>{1003});
        QCOMPARE(storedTypes("SN2"), QList<int>{1003});
    }

    // The first fragment alone brings 4096 bytes, and the next goes one beyond that. The notice
    // stands at the start of the text, so decrypting just the part that fitted would announce it
    // and fail the test.
    void anOverlongMessageIsAbandoned()
    {
        const QByteArray payload = encrypted(goodNotice.leftJustified(4095));
        receive(frame(payload, MQTT_PACKET_FIRST));
        receive(frame("x", MQTT_PACKET_MIDDLE));
        receive(frame({}, MQTT_PACKET_LAST));
        QCOMPARE(m_announcements, 0);
    }

    void aStrayLastFragmentDoesNotRepeatAMessage()
    {
        const QByteArray payload = encrypted(goodNotice);
        receive(frame(payload.left(16), MQTT_PACKET_FIRST));
        receive(frame(payload.mid(16), MQTT_PACKET_LAST));
        receive(frame(payload.mid(16), MQTT_PACKET_LAST));
        QCOMPARE(m_announcements, 1);
    }

    void aPrinterHasTheKeyOfTheLastSuccessfulListOrNone()
    {
        QVERIFY(reads("SN1", firstKey));
        QVERIFY(!reads("unlisted", firstKey));

        // SN1 appears three times and SN2 not at all. None of the three replies in the loop counts
        // as successful, so both old keys must remain. Once the list is accepted, the empty key is
        // passed over, secondKey wins over the later firstKey, and SN2 loses its key.
        const QList<std::pair<QString, QString>> changed{{"SN1", ""}, {"SN1", secondKey}, {"SN1", firstKey}};
        for (const Replies &replies : {Replies(), printerList(changed, 1), printerList(changed, QVariant())}) {
            m_tool->httpSelectChangedSlot(replies);
            QVERIFY(reads("SN1", firstKey) && reads("SN2", secondKey));
        }

        m_tool->httpSelectChangedSlot(printerList(changed));
        QVERIFY(reads("SN1", secondKey));
        QVERIFY(!reads("SN2", secondKey));

        m_tool->removeDeviceInfo("SN1");
        QVERIFY(!reads("SN1", secondKey));
    }

    void aKeyTextNeedsTenCharacters()
    {
        // A short text is filled up with zeros, so nine and ten characters would both give this
        // same key. Only the length can therefore be the reason why SN1 is not read.
        const QByteArray key = QByteArray("1234567800").leftJustified(64, '0');
        m_tool->httpSelectChangedSlot(printerList({{"SN1", key.left(9)}, {"SN2", key.left(10)}}));
        QVERIFY(!reads("SN1", key));
        QVERIFY(reads("SN2", key));
    }

    // A list that arrives while signed out must not count after signing in either; only one
    // received after the sign-in brings the key back.
    void signingOutForgetsTheKeysUntilTheNextSignIn()
    {
        const Replies replies = printerList({{"SN1", firstKey}});
        m_tool->loginStatusChanged(false);
        QVERIFY(!reads("SN1", firstKey));
        m_tool->httpSelectChangedSlot(replies);
        m_tool->loginStatusChanged(true);
        QVERIFY(!reads("SN1", firstKey));

        m_tool->httpSelectChangedSlot(replies);
        QVERIFY(reads("SN1", firstKey));
    }

    void theOlderSlotReportsTheTextWithItsCheckByte()
    {
        QSignalSpy texts(m_tool.get(), &QMqttClientTool::recvMessageSignal);
        QSignalSpy activity(m_tool.get(), &QMqttClientTool::deviceActiveNotificationSignal);
        const QString topic = "/phone/fdm/SN2/notice";
        const QByteArray message = frame(encrypted(goodNotice, secondKey));
        // The older slot appends the check byte as a decimal number, so a byte of 200 would add
        // "200" to the text.
        const QString text = goodNotice + QByteArray::number(uint8_t(message.back()));

        m_tool->setTopName(topic);
        m_tool->setTopName("/a/longer/fdm/1/notice");
        m_tool->receivedMessageSlot({QString("elsewhere"), message});
        m_tool->receivedMessageSlot({topic, message});
        // The changed byte does not keep the text from being reported a second time. In the next
        // call the length claims far more than the 113 bytes present, which brings the failure
        // text instead.
        m_tool->receivedMessageSlot({topic, with(message, 20, 1)});
        m_tool->receivedMessageSlot({topic, with(message, 3, 0x7F)});

        QCOMPARE(QList<QVariantList>(texts), QList<QVariantList>({{text}, {text}, {"Mqtt Cmd State Fail...\n"}}));
        QCOMPARE(QList<QVariantList>(activity), QList<QVariantList>{{text}});
        QCOMPARE(m_announcements, 0);
    }
};

// Out of line, because moc cannot read all of these raw strings.
void TestNotices::findsTheNoticesInAText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("announcements");
    const auto row = [](const char *name, const QByteArray &text, const QList<int> &types, int announcements = 1) {
        QTest::newRow(name) << text << types << announcements;
    };
    // One text gives one announcement, however many notices it holds. The bare 7 is skipped, and a
    // type written as a string counts like a number.
    row("array", R"([{"commandType":1003},7,{"commandType":"1001"}])", {1001, 1003});
    row("brackets in a name", R"({"commandType":1001,"name":"cube [v2].gcode"})", {1001});
    row("braces in an array", R"([{"commandType":1001,"name":"{a} [b]"}])", {1001});
    // The file list is itself JSON inside a string, so its brackets must not be mistaken for an
    // array of notices.
    row("file list", R"({"commandType":1009,"fileLists":"[{\"name\":\"a\"}]"})", {1009});
    row("file list in an array", R"([{"commandType":1003},{"commandType":1009,"fileLists":"[]"}])", {1003, 1009});
    row("noise around it", R"(ok {"commandType":4711} 17)", {4711});
    // This row and the next store nothing but are still announced, because they contain a pair of
    // braces. In the last row the brackets stand the wrong way round, and no announcement follows.
    row("capital type key", R"({"CommandType":1003})", {});
    row("not JSON", "{commandType}", {});
    row("no pair", "} hello [", {}, 0);
}

TV_TEST_MAIN(TestNotices)
#include "tst_notices.moc"
