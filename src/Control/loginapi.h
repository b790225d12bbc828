#pragma once

#include "Control/deviceobject.h"
#include "Http/replymap.h"
#include "host/pluginmessagedata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

/// The cloud's server environment. The numbers are stored, and are the rows of the sign-in dialog's server choice.
enum EnvironmentType : int { US = 0, EU = 1, QA = 2 };

/// The account: who is signed in, from which region, and with which printers. It is also the signal bus between
/// the screens and the controller. It belongs to the GUI thread.
class LoginApi : public QObject
{
    Q_OBJECT

public:
    /// Whether a one-click print waits for the printer list, with which its chooser opens.
    enum ChooserState : int { ChooserNotWaiting = -1, ChooserWaiting = 0 };

    explicit LoginApi(QObject *parent = nullptr);

    // The account.

    /// Also saves the sign-in reply to the login file, or deletes that file.
    void setLogin(bool login);
    bool isLoggedin() const { return loggedin; }

    /// Records and announces whether the broker is connected.
    void onlinedChanged(bool online);
    bool getOnlined() const { return mqttOnlined; }

    void setAccount(const QString &email) { account = email; }
    QString getAccount() const { return account; }
    void setPassword(const QString &password) { accountPassword = password; }
    QString getPassword() const { return accountPassword; }
    void setVerificationLogin(const QString &id, const QString &answer);
    QString getCaptchaId() const { return captchaId; }
    QString getCaptchaAnswer() const { return captchaAnswer; }
    void setNeedCaptcha(bool need) { needCaptcha = need; }
    bool getNeedCaptcha() const { return needCaptcha; }
    void selectLogin(const QString &email, const QString &password);

    void setAppVersion(const QString &version) { appVersion = version; }
    QString getAppVersion() const { return appVersion; }
    int getMVersion() const { return mVersion; }
    QString getVersion() const { return {}; }

    /// Attaches the map from which the user's details are read. Each is empty while its reply is missing.
    void sethttpSelectData(const ReplyMap &replies) { httpSelectData = replies; }
    QString getUserEmail() const;
    QString getUserName() const;
    QString getUserId() const;
    QUrl getUserImage() const;
    QString getAuthToken() const;

    // What is kept on disk.

    /// The application's data directory.
    QString getKestrafabPath() const;
    void readJsonFile();
    void readVersion();
    void buildLoginInfoJsonFile();
    void removeLoginInfoJsonFile();

    /// The saved sign-in reply as a QVariantMap, or an invalid variant.
    QVariant readLoginInfoJsonFile();

    void setEnvironmentToConfig(EnvironmentType type);

    /// The stored EnvironmentType, or -1.
    int getEnvironmentToConfig() const;

    // The region and the server environment.

    QStringList getRegionList() const;
    QString getRegionCode(const QString &name) const;
    QString getCurrentRegion() const;
    QString getCurrentRegionCode() const;
    void setCurrentRegion(const QString &name);

    /// Takes the code in upper case.
    void setCurrentRegionCode(const QString &code);

    static EnvironmentType environmentOf(const QString &regionCode);

    /// QA if that is stored, and otherwise the region's environment.
    EnvironmentType getCurrentEnvironment() const;

    /// The names of the environments that this user may choose, in the order of EnvironmentType.
    QStringList getAllEnvironment() const;
    QUrl getCurrentServerAddress() const;

    // The printers.

    QList<DeviceObjectPtr> *getDeviceObjectList() { return &deviceObjectList; }
    QList<DeviceObjectPtr> getDeviceObjectList() const { return deviceObjectList; }
    QList<DeviceObjectPtr> &getDeviceObjectListRef() { return deviceObjectList; }
    DeviceObjectPtr findDeviceObject(const QString &sn) const;
    int findDeviceObjectIndex(const QString &sn) const;

    /// Announces the printer with updateCurrentSn(). A null printer is ignored.
    void setCurrentDeviceObject(const DeviceObjectPtr &device);

    /// Announces nothing. An unknown serial number is ignored.
    void setCurrentDeviceFromSn(const QString &sn);

    /// Leaves no printer current, for when the last one has gone. Announces nothing.
    void clearCurrentDeviceObject() { currentDeviceObject.clear(); }
    DeviceObjectPtr getCurrentDeviceObject() const { return currentDeviceObject; }

    void setCurrentTransferFile(const QString &path, int maxSpeed);
    QString getCurrentTransferFileName() const { return currentTransferFile; }
    int getCurrentDeviceMaxSpeed() const { return currentDeviceMaxSpeed; }

    // The printers' notices.

    void setMqttData(const MqttNoticeMap &notices) { mqttData = notices; }
    MqttNoticeMap getMqttData() const { return mqttData; }
    void removeMqttDeviceInfo(const QString &sn) { mqttData.remove(sn); }

    /// Applies every notice to its printer and announces each printer, changed or not. Modal dialogs can open
    /// meanwhile, in which anything may be destroyed, this object included.
    void updateDeviceObjects(const MqttNoticeMap &notices);

    int fileListQueryType = NoStorage; ///< the FileStorage whose list a page is waiting for
    int kestrafabPrint = ChooserNotWaiting;

public slots:
    void updateMqttDataSlot(const QMap<QString, QMap<mqtt_command_type_e, QVariant>> &notices);

signals:
    // Signing in.
    void selectLoginSignal(const QString &account, const QString &password);
    void verificationLoginSignal(const QString &captchaId, const QString &image);
    void loginCountErrorSignal(const QString &text);
    void privilegeChangedSignal(bool privileged);
    void switchToEnvironment(int type);
    void onlineStateChangedSignal(bool online);

    // The printer list.
    void selectPrintListSignal();
    void addDeviceObjectSignal(const DeviceObjectPtr &deviceObject);
    void updateDeviceObjectSignal(const DeviceObjectPtr &deviceObject);
    void removeDeviceObjectSignal(const DeviceObjectPtr &deviceObject);
    void updateCurrentSn(const QString &sn);

    // Commands and queries for a printer, and its answers. A mode is a FileStorage.
    void printCtrlSignal(const QString &sn, const QJsonObject &object);
    void setTemperatureSignal(const QString &sn, const QJsonObject &object);
    void setTemperatureArraySignal(const QString &sn, const QJsonArray &jsonArray);
    void setPrintSpeedSignal(const QString &sn, const QJsonObject &object);
    void selectPrintGcodeInfoSignal(const QString &sn, const QJsonObject &object);
    void queryGCodeInfoSignal(const QString &sn, const QJsonObject &object);
    void querySelfCheckTimeSignal(const QString &sn);
    void queryDeviceFileListSignal(const QString &sn, int mode = InternalStorage, int deviceType = DeviceTypeW3011,
                                   int isFirst = 1, int index = 0, int num = 0);
    void queryDeviceFileListFeedBackSignal(const QString &sn, int mode = InternalStorage);
    void overspeedSignal(const QString &sn, int speed);

    // Sending a file.
    void printCtrlPreviewGCodeSignal();
    void printCtrlLoaclComputerGcodeSignal(const QString &sn, const QString &path);
    void setP2PTransferFileProgressValueSignal(int value);
    void closeP2PTransferFileProgress(const QString &sn, const QString &result, const QString &extraMsg = QString());
    void isNeedLevelSignal(const QString &sn, bool need);
    void exitThransferThread(int status);

    // Dialogs and the host.
    void messageBoxDialogSignal(const QString &text, int id = -1);
    void messageBoxTimerDialogSignal(const QString &text, int totalSecs);
    void displayOnlinePathWidgetSignal(const QString &sn);
    void send2GcodePreviewOpen(PluginMessageData data);
    void openNewGCodeSignal();

private:
    using Notices = QMap<mqtt_command_type_e, QVariant>;

    QVariantMap replyOf(SELECT_CMD_TYPE kind) const;
    QVariantMap dataOf(SELECT_CMD_TYPE kind) const;
    QString loginFilePath() const;
    void chooseRegion(const QJsonObject &row);

    void foldNotices(const DeviceObjectPtr &device, const Notices &notices);
    void foldSelfCheck(const QVariantMap &notice);
    void foldGcodeInfo(DeviceObject &device, const QVariantMap &notice);

    /// Returns whether the printer is to be announced.
    bool foldFileList(DeviceObject &device, const QVariantMap &notice);

    ReplyMap httpSelectData;
    MqttNoticeMap mqttData;
    QList<DeviceObjectPtr> deviceObjectList;
    DeviceObjectPtr currentDeviceObject;
    bool loggedin = false;
    bool mqttOnlined = false;
    QJsonDocument regionDocument;
    QVariant loginInfoCache;
    QJsonObject currentRegion;
    QString appVersion;
    int mVersion = 0;
    QString currentTransferFile;
    QString account;
    QString accountPassword;
    QString captchaId;
    QString captchaAnswer;
    bool needCaptcha = false;
    bool selfCheckPending = false; ///< a printer is checking itself, and its remaining time is still to be shown
    int currentDeviceMaxSpeed = 0;
};
