#pragma once

#include "Common/noticeid.h"
#include "host/radiusdialog.h"

#include <QPointer>
#include <QSharedPointer>

class ElidedLabel;
class LoginApi;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QStackedLayout;
class RowList;

/// The sign-in dialog: the form with its captcha, the region list, and the signed-in account.
///
/// It fetches only the account's picture itself. A sign-in leaves as login(), and the controller answers through
/// loginError() and loginResult().
class LogInWidget : public RadiusDialog
{
    Q_OBJECT

public:
    enum Page { SignInPage, RegionPage, AccountPage };

    /// The parent is the main window.
    explicit LogInWidget(QWidget *parent = nullptr);
    ~LogInWidget() override;

    /// Attaches the account. Called once, before the dialog is opened.
    void setNetWork(const QSharedPointer<LoginApi> &netWork);
    void setRegionList(const QStringList &list, const QString &current);

    /// The picture stretched to a square, and cut to the circle of this radius.
    static QPixmap pixmapToRound(const QPixmap &pixmap, int radius);

    /// A one-click print came while nobody was signed in. The next sign-in emits showPrint() and clears it.
    bool m_aKeyPrintPending = false;

public slots:
    /// Does nothing unless the main window is embedded in the active window.
    void open() override;

    void loginResult(bool login);
    void loginError(const QString &str);

    /// Shows a captcha, whose picture comes as a Base64 data URL.
    void showVerification(const QString &captchaId, const QString &image);
    void clearPassword();
    void loginBtnEnbaleSlot(bool enable);

    /// Shows a Page.
    void setcurrentIndex(int index);
    void searchTextChanged(const QString &text);
    void selectedEnvironment(int index);
    void logout();

signals:
    /// The last two are the id of the captcha on show and the user's answer to it.
    void login(const QString &userName, const QString &password, const QString &captchaId = QString(),
               const QString &image = QString());
    void resetVerification();
    void showPrint(const QString &transformFile);
    void logOutSignal();

    /// The user chose this EnvironmentType. logOutSignal() follows.
    void environmentChanged(int index);
    void noticeMessageSignal(const QString &text, int id = NOTICE_WITHOUT_ID);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void closeWidget();
    void loginIn();
    void switchWidget();
    void passwordModeChange();
    void stackCurrentChanged(int index);
    void ListWidgetItemClicked(QListWidgetItem *item);
    void replyfinished(QNetworkReply *reply);
    void showEnvironment(bool flag);

private:
    // The frame: loginwidget.cpp
    void initUi();
    QLayout *buildTitleRow();
    void retranslateUi();
    void nameRegionButton();
    QString currentRegion() const;

    // The sign-in page: loginwidget_signin.cpp
    void initLoginWidget();
    QLayout *buildForm();
    QLayout *buildPasswordBlock();
    void buildCaptchaRow();
    QLayout *buildSignUpColumn();
    void retranslateSignInPage();
    void dropCaptcha();

    // The region page: loginwidget_region.cpp
    void initTurkeyWidget();
    void retranslateRegionPage();
    void applyRegion(int row);
    void keepLastRegion();

    // The account page: loginwidget_account.cpp
    void LogOutWidget();
    QWidget *buildAccountHeader();
    QWidget *buildAccountDetails();
    void retranslateAccountPage();
    void fillAccountPage();
    void fetchAccountPicture();
    void showAccountPicture(const QPixmap &picture);

    QSharedPointer<LoginApi> m_netWork;
    QStackedLayout *m_stackedLayout = nullptr;
    QPushButton *m_pushTurkey = nullptr; ///< leads to the region page, and back from it
    QLabel *m_reginTitle = nullptr;

    QGridLayout *m_signInGrid = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_errorLabel = nullptr;
    QLabel *m_forgotPassword = nullptr;
    QFrame *m_captchaRow = nullptr;
    QLineEdit *m_captchaAnswer = nullptr;
    QLabel *m_captchaPicture = nullptr;
    QString m_captchaId; ///< empty while no captcha is on show
    QPushButton *m_signIn = nullptr;
    QLabel *m_createAcount = nullptr;

    QLabel *m_regionDescription = nullptr;
    QLineEdit *m_regionSearch = nullptr;
    RowList *m_regionListWidget = nullptr;
    QString m_lastRegion;

    QLabel *m_acountIcon = nullptr;
    ElidedLabel *m_acountName = nullptr;
    QLabel *m_emailLabel = nullptr;
    QLabel *m_acountEmail = nullptr;
    QLabel *m_regionLabel = nullptr;
    QLabel *m_currentRegion = nullptr;
    QLabel *m_serverLabel = nullptr;
    QComboBox *m_serverCombox = nullptr;
    QPushButton *m_logOut = nullptr;
    QNetworkAccessManager *m_pictureManager = nullptr;
    QPointer<QNetworkReply> m_pictureReply;
};
