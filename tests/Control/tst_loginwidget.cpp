/*
 * Drives the sign-in dialog as a user and its host would: by filling fields, pressing buttons and
 * sending results, then reading labels, pages and emitted signals. Before each test init() builds
 * a new account object, a reply map and a dialog inside a host widget, and cleanup() deletes the
 * host with all it holds. The two settings files must lie beside the application before the first
 * dialog is built, so initTestCase() writes them once. Modal questions block the call that opens
 * them, so their answers are arranged beforehand.
 */
#include "Control/loginapi.h"
#include "Control/loginwidget.h"
#include "host/messagedialog.h"
#include "tests/support/widgets.h"

#include <QComboBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QStackedLayout>
#include <QTcpServer>
#include <QTcpSocket>

using namespace Testing;
using control::MessageDialog;

namespace {

// Lies outside the staff domain written by initTestCase(), which
// choosingAServerSwitchesAndThenSignsOut() depends on.
const QString email = "ada@example.com";
const QString invalidEmail = "Invalid email format. Try again.";
// The order fixes the row numbers used below, so "United States" is row 2. The ampersand tests
// button text, the tags test plain text, and "nited" occurs in two rows in different case.
const QStringList regions{"Germany", "Trinidad & Tobago", "United States", "<b>UNITED</b> Kingdom"};

/// Serves the account's picture, when it is told to.
class PictureServer : public QTcpServer
{
public:
    // No port is given, so the system picks a free one and address() has to ask for it.
    PictureServer() { listen(QHostAddress::LocalHost); }

    QString address() const { return QString("http://127.0.0.1:%1/avatar").arg(serverPort()); }

    // Each call takes the next connection, so a second call yields the second request. Returns
    // null if no connection or no complete line comes in time. The socket remains a child of the
    // server and must not outlive it.
    QTcpSocket *awaitRequest()
    {
        if (!eventually([this] { return hasPendingConnections(); }))
            return nullptr;
        QTcpSocket *socket = nextPendingConnection();
        return eventually([socket] { return socket->canReadLine(); }) ? socket : nullptr;
    }

    // Only queues the bytes; they go out once the caller lets the event loop run.
    static void answer(QTcpSocket *socket, const QByteArray &body)
    {
        socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\n\r\n" + body);
    }
};

} // namespace

class LogInWidgetTest : public QObject
{
    Q_OBJECT

    int page() const { return child<QStackedLayout>(*m_dialog)->currentIndex(); }
    QLabel *label(const QString &name) const { return child<QLabel>(*m_dialog, name); }
    QListWidget *regionList() const { return child<QListWidget>(*m_dialog, "m_regionListWidget"); }

    // Ends the whole run when nothing matches, so callers may use the result without a null check.
    // The placeholder must be the untranslated English text.
    QLineEdit *field(const QString &placeholder) const
    {
        for (QLineEdit *edit : m_dialog->findChildren<QLineEdit *>()) {
            if (edit->placeholderText() == placeholder)
                return edit;
        }
        qFatal("No field asks for \"%s\"", qPrintable(placeholder));
    }

    void pressSignIn(const QString &address, const QString &password)
    {
        field("Email")->setText(address);
        field("Password")->setText(password);
        click(*m_dialog, "m_signIn");
    }

    // The profile has to be in the reply map before success is reported, because the dialog then
    // fills its account page from it. Calling this again stands for a later sign-in.
    void signInAs(const QVariantMap &profile)
    {
        m_replies->insert(SELECT_CMD_TYPE_USER_INFO, {{"data", profile}});
        m_dialog->loginResult(true);
    }

    void pressRegion(int row, int answer)
    {
        // Must come before the press: the question runs its own event loop inside it, and nothing
        // after that line is reached until the question closes.
        inNextModal([answer](QDialog *question) { question->done(answer); });
        sendToRow(QTest::MousePress, regionList(), row);
        sendToRow(QTest::MouseRelease, regionList(), row);
    }

    // Asks isHidden() and not isVisible(), because a tick on a page that is not showing is
    // invisible even when it is switched on.
    QList<int> tickedRows() const
    {
        QList<int> rows;
        for (int row = 0; row < regionList()->count(); ++row) {
            if (!child<QLabel>(*regionList()->itemWidget(regionList()->item(row)), "regionIcon")->isHidden())
                rows += row;
        }
        return rows;
    }

    // Root of the widget tree; resetting it deletes the dialog too.
    std::unique_ptr<QWidget> m_host;
    // Becomes null by itself when the host takes the dialog down, which
    // takesTheRegionQuestionWithIt() checks.
    QPointer<LogInWidget> m_dialog;
    QSharedPointer<LoginApi> m_account;
    // Shared with m_account, so replies added after init() still reach it.
    ReplyMap m_replies;

private slots:
    void initTestCase()
    {
        writeFile(besideApplication("network.ini"),
                  "[cloud]\nstaffDomains=staff.example\n[login]\naccountHost=id.example\n");
        QJsonArray rows;
        // Three regions share the code "XX", so tests can tell regions apart by name but not by
        // code.
        for (const QString &name : regions)
            rows += QJsonObject{{"name", name}, {"code", name == "United States" ? "US" : "XX"}};
        writeFile(besideApplication("region.json"), QJsonDocument(QJsonObject{{"data", rows}}).toJson());
    }

    void init()
    {
        m_replies = ReplyMap::create();
        m_account = QSharedPointer<LoginApi>::create();
        m_account->sethttpSelectData(m_replies);
        m_host = std::make_unique<QWidget>();
        // The host stays hidden here, and the dialog is still expected to be visible after show().
        m_dialog = new LogInWidget(new QWidget(m_host.get()));
        m_dialog->setNetWork(m_account);
        m_dialog->show();
    }

    // Has nothing left to delete after the "destroyed" row, which has already reset the host.
    void cleanup() { m_host.reset(); }

    void opensOnlyInTheActiveWindow()
    {
        // init() has shown the dialog, so it is hidden first; otherwise its visibility would say
        // nothing about open().
        m_dialog->hide();
        m_dialog->open();
        QVERIFY(!m_dialog->isVisible());

        m_host->show();
        m_host->activateWindow();
        // The window system grants activation some time after the request, so the test has to wait
        // for it.
        QVERIFY(eventually([&] { return m_host->isActiveWindow(); }));
        m_dialog->open();
        QVERIFY(m_dialog->isVisible());
    }

    void checksTheFormBeforeSending_data()
    {
        // An empty error marks a row whose form must be sent; any other text must be shown and
        // hold the login back.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error");

        // The blanks around the password must arrive untouched, while blanks around an address are
        // an error.
        QTest::newRow("sound") << "a.b+c%d@mail.example.org"
                               << " blanks stay "
                               << "";
        // The address is judged first, so its error wins over the missing password.
        QTest::newRow("both empty") << ""
                                    << "" << invalidEmail;
        QTest::newRow("no password") << email << ""
                                     << "Enter password.";
        QTest::newRow("leading blank") << ' ' + email << "secret" << invalidEmail;
        // Catches a pattern that ends in "$", which also matches just before a final line end.
        QTest::newRow("trailing line end") << email + '\n' << "secret" << invalidEmail;
        QTest::newRow("last label of one letter") << "ada@example.c"
                                                  << "secret" << invalidEmail;
        QTest::newRow("last label too long") << "ada@example." + QString(65, 'c') << "secret" << invalidEmail;
        QTest::newRow("digit in the last label") << "ada@example.c0m"
                                                 << "secret" << invalidEmail;
    }

    void checksTheFormBeforeSending()
    {
        QFETCH(QString, address);
        QFETCH(QString, password);
        QFETCH(QString, error);
        // Without a region the button leads to the region page, as asksForARegionFirst() shows,
        // and no login would be sent.
        m_account->setCurrentRegion("Germany");
        QSignalSpy logins(m_dialog, &LogInWidget::login);

        pressSignIn(address, password);

        QCOMPARE(label("m_errorLabel")->text(), error);
        QCOMPARE(logins.size(), error.isEmpty() ? 1 : 0);
        // The last two arguments are the captcha's id and the typed code, empty as long as no
        // captcha was demanded.
        if (error.isEmpty())
            QCOMPARE(logins.first(), QVariantList({address, password, "", ""}));
    }

    void asksForARegionFirst()
    {
        QSignalSpy logins(m_dialog, &LogInWidget::login);
        pressSignIn(email, "secret");
        QCOMPARE(page(), LogInWidget::RegionPage);
        QVERIFY(label("m_reginTitle")->isVisible());
        QVERIFY(logins.isEmpty());

        // An error that arrives while the region page is up must not greet the user at the next
        // opening, so closing has to reset both the page and the message.
        m_dialog->loginError("Refused");
        click(*m_dialog, "closeButton");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(page(), LogInWidget::SignInPage);
        QCOMPARE(label("m_errorLabel")->text(), "");
    }

    void enterSignsInUnlessARequestIsOut()
    {
        m_account->setCurrentRegion("Germany");
        QSignalSpy logins(m_dialog, &LogInWidget::login);
        field("Email")->setText(email);
        // The trailing "\r" is typed as the Enter key, so no button is involved.
        QTest::keyClicks(field("Password"), "secret\r");
        QCOMPARE(logins.size(), 1);

        // Stands for a request on its way: Enter must now be ignored, and the count stays at 1.
        m_dialog->loginBtnEnbaleSlot(false);
        QTest::keyClick(field("Password"), Qt::Key_Return);
        QCOMPARE(logins.size(), 1);
    }

    void sendsTheCaptchaUntilTheNextResult()
    {
        m_account->setCurrentRegion("Germany");
        QSignalSpy logins(m_dialog, &LogInWidget::login);
        QSignalSpy refreshes(m_dialog, &LogInWidget::resetVerification);

        // A square picture of 30 by 30 comes out as 112 by 40.
        emit m_account->verificationLoginSignal("c1", "data:image/png;base64," + pngOf(Qt::red, {30, 30}).toBase64());
        QVERIFY(field("Verification Code")->isVisible());
        QCOMPARE(pictureOf(label("captchaPicture")).size(), QSize(112, 40));
        click(*m_dialog, "captchaRefreshButton");
        QCOMPARE(refreshes.size(), 1);

        // An unreadable picture must remove the old one, yet its id still replaces "c1"; the next
        // login has to carry "c2".
        emit m_account->verificationLoginSignal("c2", "data:image/png;base64,broken");
        QVERIFY(pictureOf(label("captchaPicture")).isNull());
        field("Verification Code")->setText("7K2P");
        pressSignIn(email, "secret");
        QCOMPARE(logins.last(), QVariantList({email, "secret", "c2", "7K2P"}));

        // A refusal uses up the captcha and the password but keeps the address, so the user types
        // only what has to change.
        m_dialog->loginResult(false);
        QVERIFY(!field("Verification Code")->isVisible());
        QCOMPARE(field("Email")->text(), email);
        QCOMPARE(field("Password")->text(), "");
        pressSignIn(email, "other");
        QCOMPARE(logins.last(), QVariantList({email, "other", "", ""}));
    }

    void aClearedPasswordCannotBeBroughtBack()
    {
        QLineEdit *password = field("Password");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // The text has to be readable for the undo below: in a masked field QLineEdit's undo just
        // clears the line, and the check would pass for the wrong reason.
        click(*m_dialog, "visibilityButton");
        QCOMPARE(password->echoMode(), QLineEdit::Normal);

        // Typed key by key because setText() empties the undo history and would leave undo()
        // nothing to restore.
        QTest::keyClicks(password, "secret");
        m_dialog->clearPassword();
        password->undo();
        QCOMPARE(password->text(), "");

        click(*m_dialog, "visibilityButton");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }

    void changesRegionOnlyWhenConfirmed()
    {
        click(*m_dialog, "m_pushTurkey");
        // After a refusal no row may stay selected, hence -1: there is no earlier region to return
        // to.
        pressRegion(0, MessageDialog::No);
        QCOMPARE(m_account->getCurrentRegion(), "");
        QCOMPARE(regionList()->currentRow(), -1);

        pressRegion(2, MessageDialog::Yes);
        QCOMPARE(m_account->getCurrentRegion(), "United States");
        QCOMPARE(page(), LogInWidget::SignInPage);

        click(*m_dialog, "m_pushTurkey");
        // The general Accepted code is not MessageDialog::Yes and must count as a refusal, so
        // selection and tick return to row 2.
        pressRegion(0, QDialog::Accepted);
        QCOMPARE(page(), LogInWidget::RegionPage);
        QCOMPARE(regionList()->currentRow(), 2);
        QCOMPARE(tickedRows(), QList<int>{2});

        pressRegion(1, MessageDialog::Yes);
        QCOMPARE(tickedRows(), QList<int>{1});
        // A single "&" in a button's text marks a shortcut key, so the name's ampersand has to be
        // doubled to be displayed.
        QCOMPARE(child<QPushButton>(*m_dialog, "m_pushTurkey")->text(), "Trinidad && Tobago >>");
    }

    void takesTheRegionQuestionWithIt_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("closed") << false;
        QTest::newRow("destroyed") << true;
    }

    void takesTheRegionQuestionWithIt()
    {
        QFETCH(bool, destroyed);
        click(*m_dialog, "m_pushTurkey");
        inNextModal([&](QDialog *question) {
            destroyed ? m_host.reset() : void(m_dialog->close());
            // QFAIL leaves just this lambda. The question is ended first, or the press below would
            // stay blocked in its event loop.
            if (question->isVisible()) {
                question->done(MessageDialog::Yes);
                QFAIL("The question is still open");
            }
        });
        // No release follows, since the list may be gone by the time the press returns.
        sendToRow(QTest::MousePress, regionList(), 0);
        QCOMPARE(m_dialog.isNull(), destroyed);
        QCOMPARE(m_account->getCurrentRegion(), "");
    }

    void searchesRegionsInAnyCase()
    {
        // Returns the rows that remain after a search; an empty text has to bring all four back.
        const auto found = [&](const QString &text) {
            field("Search for your region")->setText(text);
            QList<int> rows;
            for (int row = 0; row < regionList()->count(); ++row) {
                if (!regionList()->isRowHidden(row))
                    rows += row;
            }
            return rows;
        };
        QCOMPARE(found("nited"), QList<int>({2, 3}));
        QCOMPARE(found("Atlantis"), QList<int>());
        QCOMPARE(found(""), QList<int>({0, 1, 2, 3}));
    }

    void showsTheAccountAsPlainText()
    {
        m_account->setCurrentRegion(regions.last());
        QSignalSpy prints(m_dialog, &LogInWidget::showPrint);
        // A print that was waiting for the sign-in must be announced once and the flag cleared.
        m_dialog->m_aKeyPrintPending = true;

        signInAs({{"nick_name", "<h1>Ada</h1>"}, {"email", email}});

        QCOMPARE(page(), LogInWidget::AccountPage);
        QVERIFY(!child<QPushButton>(*m_dialog, "m_pushTurkey")->isVisible());
        QCOMPARE(label("m_acountName")->text(), "<h1>Ada</h1>");
        QCOMPARE(label("m_acountEmail")->text(), email);
        QCOMPARE(label("m_currentRegion")->text(), regions.last());
        // text() returns the same string whether tags are rendered or not, so the format has to be
        // checked as well.
        for (const char *name : {"m_acountName", "m_acountEmail", "m_currentRegion", "regionName", "m_errorLabel"})
            QCOMPARE(label(name)->textFormat(), Qt::PlainText);
        QCOMPARE(prints.size(), 1);
        QVERIFY(!m_dialog->m_aKeyPrintPending);
    }

    void choosingAServerSwitchesAndThenSignsOut()
    {
        auto *servers = child<QComboBox>(*m_dialog);
        signInAs({{"email", email}});
        QVERIFY(!servers->isVisible());

        // The second sign-in differs in two ways: the account now has the privilege, and its
        // address is in the staff domain.
        emit m_account->privilegeChangedSignal(true);
        signInAs({{"email", "ada@staff.example"}});
        QVERIFY(servers->isVisible());
        QCOMPARE(servers->count(), 3);
        QCOMPARE(servers->currentText(), "EU");

        QStringList events;
        connect(m_dialog, &LogInWidget::environmentChanged, [&](int index) { events += QString::number(index); });
        connect(m_dialog, &LogInWidget::logOutSignal, [&] { events += "out"; });
        field("Password")->setText("secret");
        // "EU" is at index 1, so one step down selects index 2.
        QTest::keyClick(servers, Qt::Key_Down);
        // The switch has to be announced before the sign-out.
        QCOMPARE(events, QStringList({"2", "out"}));
        QCOMPARE(page(), LogInWidget::SignInPage);
        QCOMPARE(field("Password")->text(), "");
    }

    void showsTheLatestUsersPictureAsACircle()
    {
        PictureServer server;
        // This request is never answered, so it is still running when the second user signs in.
        signInAs({{"avatar", server.address()}});
        QVERIFY(server.awaitRequest());
        QVERIFY(pictureOf(label("m_acountIcon")).isNull());
        const QPointer<QNetworkReply> earlier = child<QNetworkReply>(*m_dialog);

        signInAs({{"avatar", server.address()}});
        // Either outcome will do for the first user's reply, deleted or aborted, since an aborted
        // reply counts as finished.
        QVERIFY(!earlier || earlier->isFinished());
        QTcpSocket *request = server.awaitRequest();
        QVERIFY(request);
        PictureServer::answer(request, pngOf(Qt::blue, {300, 20}));

        QVERIFY(eventually([&] { return !pictureOf(label("m_acountIcon")).isNull(); }));
        const QImage picture = pictureOf(label("m_acountIcon"));
        QCOMPARE(picture.size(), QSize(94, 94));
        // Lies 44 from the centre, inside the circle's radius of 47. Fitted whole, the 300 by 20
        // picture would be about 6 high and leave this pixel empty.
        QCOMPARE(picture.pixelColor(47, 3), QColor(Qt::blue));
        // Lies 39 from the centre both ways, about 55 in a straight line, so it is outside the
        // circle.
        QCOMPARE(picture.pixelColor(8, 8).alpha(), 0);
    }

    void fetchesThePictureOnlyFromTheWeb_data()
    {
        QTest::addColumn<QString>("address");

        const QByteArray png = pngOf(Qt::red, {8, 8});
        QTest::newRow("none") << "";
        // A real picture on disk, so loading it would visibly replace the standard one.
        QTest::newRow("a local file") << "file://" + writeFile(besideApplication("private.png"), png);
        QTest::newRow("a resource") << "qrc:/images/logo_icon.png";
        QTest::newRow("inline data") << QString("data:image/png;base64," + png.toBase64());
    }

    void fetchesThePictureOnlyFromTheWeb()
    {
        QFETCH(QString, address);
        // Taken before the sign-in, to compare with what the label shows afterwards.
        const QImage standard = pictureOf(label("m_acountIcon"));
        QVERIFY(!standard.isNull());

        signInAs({{"avatar", address}});

        QVERIFY(!m_dialog->findChild<QNetworkReply *>());
        QCOMPARE(pictureOf(label("m_acountIcon")), standard);
    }

    void theFormFitsTheDialog()
    {
        const QWidget *form = child<QStackedLayout>(*m_dialog)->widget(LogInWidget::SignInPage);
        m_dialog->showVerification("c1", QString());
        // Layout changes are posted, not made at once; without this the sizes below would be those
        // from before the captcha appeared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(form->minimumSizeHint().height() <= form->height());
        QCOMPARE(child<QPushButton>(*m_dialog, "m_signIn")->size(), QSize(352, 48));
    }

    void linksLeadToTheAccountSite()
    {
        const QString texts = textsOf(*m_dialog).join('\n');
        QVERIFY(texts.contains("href=\"https://id.example/forgot?app=kestrafab\""));
        QVERIFY(texts.contains("href=\"https://id.example/?app=kestrafab&tab=register\""));
    }

    void followsALanguageChange()
    {
        const MarkedLanguage language;
        // "!=" works as an exclusive or: a text is either marked as translated or is a region's
        // name, which comes from the data file and must stay as it is.
        for (const QString &text : textsOf(*m_dialog))
            QVERIFY2(text.contains("[LogInWidget]") != regions.contains(text), qPrintable(text));
    }
};

TV_TEST_MAIN(LogInWidgetTest)
#include "tst_loginwidget.moc"
