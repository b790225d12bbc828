#include "P2P/linkcredentials.h"

#include "tests/P2P/cloudreplies.h"
#include "tests/support/testing.h"

using namespace Testing;

using Change = std::function<void(Replies &)>;
Q_DECLARE_METATYPE(Change)

namespace {

Change setting(SELECT_CMD_TYPE reply, const char *member, const QVariant &value)
{
    return [=](Replies &replies) { replies[reply][member] = value; };
}

Change without(SELECT_CMD_TYPE reply)
{
    return [=](Replies &replies) { replies.remove(reply); };
}

Change listing(const QVariantList &printers)
{
    return setting(SELECT_CMD_TYPE_DEVICE_LIST, "data", printers);
}

Change keys(const QVariantList &entries)
{
    return setting(SELECT_CMD_TYPE_DSK, "data", QVariantMap{{"dsk_keys", entries}});
}

} // namespace

class TestLinkCredentials : public QObject
{
    Q_OBJECT

private slots:
    void takesOnlyTheNamedPrinters_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("target");
        const auto row = [](const char *name, const Change &change, const QString &target) {
            QTest::newRow(name) << change << target;
        };
        const QVariantMap bare{{"station_sn", "B"}};

        row("all there", setting(SELECT_CMD_TYPE_DSK, "code", 0.0), "id-B:key-B@b:2");
        row("no printer list", without(SELECT_CMD_TYPE_DEVICE_LIST), "@");
        row("no keys", without(SELECT_CMD_TYPE_DSK), "id-B@b:2");
        row("list refused", setting(SELECT_CMD_TYPE_DEVICE_LIST, "code", 1), ":key-B@");
        row("not listed", listing({}), ":key-B@");
        row("first entry decides", listing({bare, QVariantMap{{"station_sn", "B"}, {"app_conn", "b:2"}}}), "@");
        row("no id", listing({QVariantMap{{"station_sn", "B"}, {"app_conn", "live"}, {"p2p_conn", "old"}}}), "@live");
        row("keys refused", setting(SELECT_CMD_TYPE_DSK, "code", 1), "id-B@b:2");
        row("other wording", setting(SELECT_CMD_TYPE_DSK, "msg", "succeed."), "id-B@b:2");
        row("key too short", keys({QVariantMap{{"station_sn", "B"}, {"dsk_key", "k"}}}), "id-B@b:2");
        row("key in a later entry", keys({bare, QVariantMap{{"station_sn", "B"}, {"dsk_key", "kk"}}}), "id-B:kk@b:2");
    }

    void takesOnlyTheNamedPrinters()
    {
        QFETCH(Change, change);
        QFETCH(QString, target);
        Replies replies = repliesListing({{"A", "a:1"}, {"B", "b:2"}});
        LinkCredentials credentials;
        credentials.setSerial("A");
        credentials.pick(replies, liveInitStringKey);
        QCOMPARE(credentials.userId, userId);

        change(replies);
        credentials.setSerial("B");
        credentials.pick(replies, liveInitStringKey);
        QCOMPARE(credentials.did + '@' + credentials.initString, target);
    }
};

TV_TEST_MAIN(TestLinkCredentials)
#include "tst_linkcredentials.moc"
