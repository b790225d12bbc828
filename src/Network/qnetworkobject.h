#pragma once

#include "Common/noticeid.h"
#include "Control/deviceobject.h"
#include "Http/qhttpsselect.h"
#include "Mqtt/qmqttclienttool.h"
#include "Network/noticemaptext.h"
#include "Network/printstart.h"
#include "Network/serveraddress.h"
#include "Network/systeminfo.h"
#include "host/messagedialog.h"

#include <QFuture>
#include <QJsonObject>
#include <QPointer>
#include <QRemoteObjectNode>
#include <QThread>

#include <list>

class ChooseDevice;
class LoginApi;
class LogInWidget;
class MainWindow;
class QFile;
class QHttpsDownload;
class QNetLiveWorker;
class QNetworkAccessManager;
class QNetworkReply;
class QP2PBreakPointCtrl;
class QTimer;
class TextCommand;
class UpdateWidget;

/// The plugin's controller. It makes and wires the other parts, turns what the host and the screens ask for into
/// requests to the cloud, and handles the replies. Each flow has a source file of its own.
///
/// It lives on the GUI thread. The host owns the main window and can delete it, or any dialog's parent, first; and
/// the controller itself can be deleted while messageBox() waits for the user.
class QNetworkObject : public QObject
{
    Q_OBJECT

public:
    explicit QNetworkObject(QObject *parent = nullptr);
    ~QNetworkObject() override;

    QSharedPointer<LoginApi> getLoginApi();
    QHttpsSelect *getHttpsSelect() const;
    MainWindow *getMainwindow();
    void showMainWindow();
    bool getLoginStatus() const;
    void clearAccountInformation();
    bool getExit() const;

    /// Waits, and keeps handling events meanwhile.
    static void qsleep(int ms);

    // Start-up

    /// Called once, by the constructor.
    void init();
    /// Replays the saved sign-in reply. False if there is none.
    bool initLogin();

    // Requests and replies

    void commandHandler(const SELECT_CMD_TYPE &type);
    void getRequestJsonHeader(QJsonObject &header, bool noContentType);
    void GetHttpHead(RequestHttpsObject &request, bool noContentType);
    void insertRequestHeader(RequestHttpsObject &request);
    /// Refreshes the language of the requests from the host's setting.
    void getCurrentKestrafabLanguageCode();
    /// The cloud's code for a QLocale::Language; empty for a language that it does not speak.
    static QString getServerSupportLanguageCode(int language);

    // Sign-in

    void selectLogin_v2(const QString &account, const QString &password);
    void selectUsrInfo();
    void loginMqtt(const ConnectInfo &info);
    void loginWidgetExec();

    // Printer list

    void selectPrintList();
    void selectPrintDisplayCmd(const QString &command);
    void selectPrintPermission();

    // Print

    void aKeyPrint(const QString &file, int maxSpeed);
    void createChooseDeviceList();
    /// Makes the printer current if it can print now, and tells the user if it cannot.
    bool akeyPrintMqttDataHandle(const QString &sn);
    /// Starts to send the current transfer file to this printer, once every earlier start has had its result.
    /// Fails at once if one of those is for the same printer.
    void selectDeviceDSK(const QString &sn);
    /// Runs on a pool thread: zips the file, opens the link and starts the writer.
    void compressFilesThread(const QString &fileFrom, const QString &fileTo, const QString &sendFile,
                             const QString &stationName);
    void sendFile(const QString &file);
    void compressFilesWithPassword();

    // Update

    void manualUpdate(const QString &version, int phase, bool preferenceShow);
    void autoUpdate(const QString &version, int phase, bool startUp, bool preferenceShow, bool languageChange,
                    bool autoDownload);
    void stopAutoCheckServerVersion();
    void stopUpdateWidget();
    void selectOTAInformation();
    /// 1 if the first is newer, 0 if the two are the same, -999 if either is empty, and otherwise -1.
    static int versionCompare(const QString &first, const QString &second);

    // Log upload

    /// Zips the log and returns the zip's size; 0 if there is no readable log.
    int GetLogFileSize();
    void compressFiles(QFile *file, const QString &zipPath, const QString &entryName);
    /// Whether the last upload ended without a network error, and the cloud reported success.
    bool isLogUploadAccepted() const;

    // Other requests and texts

    void requestPrivacy(const QString &type, const QString &key, const QString &ext, int language);
    void selectCurrentCountryCode(const QString &code);
    QString getCurrentPrintEventStr(mqtt_print_event_e event);

    // Text commands

    static bool processIsRun(const QString &name);

signals:
    void loginStateSignal(bool login);
    void showLoginWidgetSignal();
    void loginBtnEnbaleSignal(bool enable);
    void sendMessageToKestrafabSignal(const QString &message);
    void selectDskSignal(const QString &sn);
    void sendFileResultSignal(const QString &result);
    void updateCurrentSnDataSignal(const QString &sn);
    void closeAllWidgetSignal();
    void exitThreadSignal();
    void privilegeChangedSignal(bool privileged);
    void enablePrintBtnSignal(bool enable);
    void enableRefreshBtnSignal(bool enable);

    // To the MQTT client
    void removeDeviceInfo(const QString &sn);
    void connectServerSignal(const ConnectInfo &info);
    void disconnectServerSignal();
    void setMqttSnSignal(const QString &sn);
    void setSubscribeSignal(const QString &sn, uchar qos = 0);
    void setHttpSelectDataToMqttSignal(const QMap<SELECT_CMD_TYPE, QVariantMap> &replies);
    void ctrlMqttCmdSignal(const QString &sn, const QJsonObject &object, int type);
    void setMqttDataSignal(const QMap<QString, QMap<mqtt_command_type_e, QVariant>> &notices);

    // To and from the plugin entry
    void selectFromUpdateSignal(qlonglong id, const QString &version, const QString &fileName, int success);
    void autoUpdateCmdFeedbackSignal(qlonglong id, const QString &version, int start, const QString &fileName,
                                     int success);
    void checkUpdateBackSignal(const QString &text = "");
    void haveNewVersionSignal(const QString &version, const QString &fileName, const QString &releaseNote);
    void switchNetworkWidgetSignal();
    void loginStatusChangedSignal(bool login);
    void openNewGCodeSignal();

public slots:
    void networkExitSlot();
    void timerUpdate();
    void responseFromServer(const SELECT_CMD_TYPE &type);
    void environmentChangedSlot(int index);

    // Sign-in
    void selectLoginSlot(const QString &account, const QString &password, const QString &captchaId = {},
                         const QString &image = {});
    void verificationLoginSlot(const QString &captcha_id, const QString &answer);
    void selectFromGraphValidateCode();
    void loginStateSlot(bool login);
    void logoutStateSlot();

    // Printer list
    void selectPrintListSLot();

    // Notices, to the user and from the printers

    /// Shows the notice and waits until it is closed, or drops it. Anything can be deleted meanwhile.
    void messageBox(const QString &message, int id = NOTICE_WITHOUT_ID);
    void updateCurrentSnDataSlot(const QString &sn);
    void mqttConnectChangedSlot(QMqttClient::ClientState state);
    void mqttResponsedSlot(const QMap<QString, QMap<mqtt_command_type_e, QVariant>> &notices);

    // Print
    void printBtnIsEnableSlot(const QString &sn);
    void aKeyToPrintSlot(const QString &sn);
    void on_selectPrintList(const QString &transformFile);
    void printCtrlLoaclComputerGcodeSlot(const QString &sn, const QString &filePath);
    void selectDskSlot(const QString &sn);
    void p2pTransferFileFinishedSlot(const QString &sn, const QString &result, const QString &msg);
    void sendFileResultSlot(const QString &sn, const QString &result);

    // Update
    void timerCheckDownload();
    void downloadFiniedSlot(int success, const QString &fileName);

    // Log upload

    /// The new upload, whose finished() the caller connects to FinishUploadLog(). Null if there is nothing to
    /// send, and while another upload runs.
    QNetworkReply *requestUploadLog();
    void FinishUploadLog();

    // Reachability probe
    void networkLiverWorkChangedSlot(bool status);

    // Text commands
    void cmdSocketHandle(const QString &msg);
    void exitProcess();
    void hostHeartBeatInterval(int heartBeatCount);
    void hostError(QRemoteObjectNode::ErrorCode errorCode);
    void hostRemoteObjectRemoved(const QRemoteObjectSourceLocation &location);
    void remoteObjectAdded(const QRemoteObjectSourceLocation &location);
    void hostUrlChanged();
    void sendMessageToKestrafab(const QString &msg);

private slots:
    void loginWidgetShow();
    void loginWidgetHide();

    // Text commands
    void backKestrafabMainWindow(bool show = false);
    void sendMessageBoxDialog2Kestrafab(const QString &text, int button = control::MessageDialog::Close);
    void sendDialog2Kestrafab(int wid);

private:
    /// What the host wants done about a newer version. Any other number downloads it too.
    enum UpdatePhase : int { AnnouncePhase = 1, DownloadPhase = 2 };

    static constexpr char applicationName[] = "kestra_fab";
    static constexpr char tokenHeader[] = "X-Auth-Token";
    static constexpr int updateCheckInterval = 30 * 60 * 1000;

    /// The host's container of the main window. Null before the window is embedded, and once it is gone.
    QWidget *container() const;

    // Start-up
    void fillSystemInfo();
    void selectSavedEnvironment();
    void createLoginWidget();
    void connectRelays();
    void connectMqttClient();
    void connectTimersAndNotices();
    void connectAccount();
    void connectTransfer();
    void connectMainWindow();
    void connectLoginWidget();

    // Requests and replies
    QString apiUrl(const QString &path) const;
    /// A request to the selected environment's API, with the common headers and the content type.
    RequestHttpsObject cloudRequest(RequestHttpsObject::Method method, SELECT_CMD_TYPE kind, const QString &path,
                                    const QByteArray &body);
    /// The body of a request. An empty object gives "{}", which a GET sends as no query at all.
    static QByteArray compactJson(const QJsonObject &object);
    static void appendHeaders(RequestHttpsObject &request, const QJsonObject &headers);
    /// The sign-in reply's token. If there is none, the log says why.
    QString checkedAuthToken() const;

    void handleLoginReply(const QVariantMap &reply);
    void handleProfileReply(const QVariantMap &reply);
    void handleCaptchaReply(const QVariantMap &reply);
    void handlePrinterListReply(const QVariantMap &reply);
    void handleTransferKeysReply(const QVariantMap &reply);
    void handleUpdateReply(const QVariantMap &reply);
    void handleDomainReply(const QVariantMap &reply);
    void handlePrivacyReply(const QVariantMap &reply);
    void handleLogUploadReply(const QVariantMap &reply);

    // Sign-in
    void reportLoginFailure(int code, const QString &message);
    void forgetCredentials();

    // Printer list
    /// Brings the account's printers into line with the list. Returns those that were known before and stay.
    QList<DeviceObjectPtr> takeStations(const QVariantList &stations);
    void addPrinter(const QVariantMap &station);
    void followPrinters(const QStringList &serials);
    void seedNotices(const QString &sn, const QVariantMap &station);
    void removePrintersExcept(const QStringList &listed);
    void makeShownPrinterCurrent();

    // Notices
    bool canShowNotice() const;
    /// Whether a notice with this id may be shown. If so, the next may not be, until the next printer list.
    bool claimNoticeId(int id);
    void brokerLost();

    // Print
    void serveWaitingChooser();
    void requestNextKeys();
    bool sendKeysRequest(const QString &sn);
    bool isFirstStart(PrintStart::Stage stage) const;
    bool startTransferJob(PrintStart &start);
    bool openLink();
    void keysRequestFailed(SELECT_CMD_TYPE kind);
    void keysRequestTimedOut();
    void failFirstStart(const QString &result);
    void failWaitingStarts();
    void finishFirstStart();
    void shutDownTransfer();
    void countTransferResult(const QString &sn, const QString &result, const QString &msg);

    // Update
    void checkForUpdate(const QString &runningVersion);
    void reportNoOffer();
    void considerOffer(const QVariantMap &offer);
    void downloadOffer(const QVariantMap &offer, const QString &directory);
    /// Has the end of each download reported once. The first caller's type of connection stays.
    void followDownloads(Qt::ConnectionType type);
    void createUpdateWidget(QWidget *parent);
    void reopenUpdateWidget();
    /// The host's page of preferences, which it may lack, or the main window.
    QWidget *updateWidgetParent(bool inPreferences) const;

    // Log upload
    bool zipLog();

    // Text commands
    void serveHeartBeat(const TextCommand &command);
    void serveManualUpdate(const TextCommand &command);
    void serveAutoUpdate(const TextCommand &command);
    void servePrint(const TextCommand &command);
    void servePrinterList(const TextCommand &command);

    QHttpsSelect *httpsSelect = nullptr;
    QHttpsDownload *httpsDownload = nullptr;
    bool isLogin = false;
    QSharedPointer<QMqttClientTool> mqttClient;
    QThread mqttThread;
    MqttNoticeMap mqttRecvData;
    ReplyMap m_httpRecvData;
    QP2PBreakPointCtrl *p2pCtrl = nullptr;
    bool exitFlag = false;
    QSharedPointer<LoginApi> m_loginApi;
    QString lastCommand;
    QTimer *netLiveTimer = nullptr;
    QPointer<LogInWidget> loginWidget;
    QPointer<UpdateWidget> updateWidget;
    QNetworkAccessManager *logUploadManager = nullptr;
    QPointer<ChooseDevice> chooseDevice;
    QNetLiveWorker *netLiveWorker = nullptr;
    ServerAddress m_serverAddress;
    QTimer *updateTimer = nullptr;
    bool updateDo = true;
    int updatePhase = AnnouncePhase;
    QString serverVersion;
    QPointer<MainWindow> mainWindow;
    bool firstDeviceList = true;
    QString mqttClientId;
    SystemInfo systemInfo;
    bool messageBoxShowing = false;
    QMap<QString, QVariantMap> m_TransferFileFailInfo;
    bool GeneralWidgetShow = false;

    NoticeMapText m_noticeMapText;

    QPointer<QNetworkReply> m_logUpload; ///< until its reply has been handled
    QNetworkReply::NetworkError m_logUploadError = QNetworkReply::NoError;

    QString m_chooserFile; ///< of the one-click print that the chooser serves

    /// Only the first is under way, because the transfer controller holds one printer's credentials at a time.
    std::list<PrintStart> m_printStarts;
    QTimer *m_keysTimer = nullptr;
    QFuture<void> m_transferJob;
    Cancellation m_transferJobCancellation;
};
