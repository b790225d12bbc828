#pragma once

#include "Http/replymap.h"
#include "Mqtt/connectinfo.h"
#include "Mqtt/mqttframe.h"
#include "Mqtt/mqtttypes.h"
#include "mqtt/qmqttclient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QSharedPointer>

#include <atomic>
#include <chrono>
#include <map>

/// The plugin's one connection to the broker: commands to printers, and their notices.
///
/// It lives in a thread of its own, where init() must run first, and is reached through queued connections; only
/// getClientState() is for other threads. The thread pauses after each command and before each reconnection. To stop
/// it, call QThread::requestInterruption() before quit(): that ends a pause and drops the commands still waiting.
class QMqttClientTool : public QObject
{
    Q_OBJECT

public:
    /// The values of ctrlMqttCmdSlot()'s type.
    enum PublishType { QueryTopic = 1, CommandTopic = 2 };

    QMqttClientTool();
    explicit QMqttClientTool(const QString &machineId, QObject *parent = nullptr);
    ~QMqttClientTool() override;

    void init();
    QMqttClient::ClientState getClientState() const;
    void clientMoveThread(QThread *thread);

    /// Both return the notice store itself, unlocked; null before init().
    MqttNoticeMap *getMqttAllDeviceInfo();
    MqttNoticeMap *getMqttRecvData() const;

    /// Waits, while serving the thread's events.
    void sleep(int seconds);

    /// Selects the key by a notice topic of the older form, ".../fdm/<serial>/notice".
    void setTopName(const QString &topic);
    void setTopicText(const QString &text);
    void snValueChanged(const QString &sn);

    // Commands. Each makes its printer the current one.
    void printCtl(const QString &sn, const QJsonObject &object);
    void setPrintTemperature(const QString &sn, const QJsonObject &object);
    void setPrintTemperatureArray(const QString &sn, const QJsonArray &array);
    void queryDeviceFileList(const QString &sn, int mode, int deviceType, int isFirst, int index, int num);
    void queryParticularGCodeInformation(const QString &sn, const QJsonObject &object);
    void querySelfCheck(const QString &sn);

    // Commands with fixed sample values, to the current printer.
    void specifyFiles();
    void setPrintBegin();
    void selectSystemFirmwareVersion();
    void setTSprayeReport();
    void setTHotBedReport();
    void setFanRSpeedReport();
    void setPrintSpeedReport();
    void setAutomaticLevel();
    void requestDeviceLocalList();
    void requestParticularGCodeInformation();
    void authDeviceUpdateFirmware();
    void gcodeDownload();
    void makeUpForZAxis();
    void setExtrudeStep();
    void setInAMaterial();
    void setMoveStep();
    void setMoveOrientation();
    void setMoveZero();
    void requestDeviceNowAllCondition();
    void deviceOnlineNotice();
    void factoryDataReset();
    void setPrintMode();
    void broadcastCmd();

    // Frames, under the current printer's key. Without a key, a command goes out with an empty payload.
    void buildArrayFromJsonObject(const QString &topic, const QJsonObject &object);
    void buildArrayFromJsonArray(const QString &topic, const QJsonArray &array);
    void mqtt_frame_data_send(const QString &topic, uint8_t packetType, uint16_t frameParam, const uint8_t *data,
                              uint16_t length);
    bool mqtt_package_handler(mqtt_data_package_t *package, bool first, const uint8_t *data, uint16_t length);
    bool mqtt_cmd_handler(uint8_t encryptFlag, const uint8_t *data, uint16_t length);

    /// The ciphers return the length of their output, which must have room for one block more than the input to
    /// encrypt; or 0 without a usable key; or -1 for padding that does not verify, with all but the last block written.
    int mqtt_aes_cbc_encrypt(int length, const uint8_t *input, uint8_t *output);
    int mqtt_aes_cbc_decrypt(int length, const uint8_t *input, uint8_t *output);
    static int mqtt_aes_encrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv,
                                uint8_t *output);
    static int mqtt_aes_decrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv,
                                uint8_t *output);
    static int stringToHex(const uint8_t *text, uint8_t *output, uint8_t *count);

public slots:
    void receivedMessage(const QByteArray &message, const QMqttTopicName &topic = QMqttTopicName());
    void receivedMessageSlot(const QMqttMessage &msg);
    void subscriptionStateChanged(QMqttSubscription::SubscriptionState state);
    void messageStatusChanged(int id, QMqtt::MessageStatus s, const QMqttMessageStatusProperties &properties);

    /// With false, it also leaves the broker and forgets every printer's key, and takes no key from any copy of the
    /// replies until it is called with true.
    void loginStatusChanged(bool login);

    void connected();
    void stateChanged(QMqttClient::ClientState state);
    void messageSent(int id);
    void errorChanged(QMqttClient::ClientError error);
    void pingResponseReceived();
    void connectServer(const ConnectInfo &info);
    void disconnectServer();
    void publishMessage(const QString &topicText, const QString &messageText);
    void publishMessage(const QString &topicText, const uint8_t *buffer, int length);
    void mqttParamsChangedSlot(const MqttParam &param);

    /// Takes the printers' keys from a successful printer list. A failed or missing list changes no key.
    void httpSelectChangedSlot(const QMap<SELECT_CMD_TYPE, QVariantMap> &data);

    void setSubscribe(const QString &sn, uchar qos = 0);
    void setSn(const QString &sn);
    void setHttpSelectData(const QMap<SELECT_CMD_TYPE, QVariantMap> &data);
    void ctrlMqttCmdSlot(const QString &sn, const QJsonObject &object, int type);
    void setMqttData(const QMap<QString, QMap<mqtt_command_type_e, QVariant>> &data);

    /// Forgets the printer's notices and its key.
    void removeDeviceInfo(const QString &sn);

signals:
    /// Only while the user is signed in.
    void mqttConnectChangedSignal(QMqttClient::ClientState state);

    /// The whole notice store, after each message from a printer.
    void mqttRecvDataUpdateSignal(const QMap<QString, QMap<mqtt_command_type_e, QVariant>> &data);

    void connectServerSignal(const ConnectInfo &info);
    void errorMessageSignal(const QString &text);
    void recvMessageSignal(const QString &text);
    void deviceActiveNotificationSignal(const QString &text);

    // Never emitted.
    void connectBtnTextChangedSignal(const QString &text);
    void mqttReceivedDataSignal(QSharedPointer<QMap<QString, QMap<mqtt_command_type_e, QVariant>>> data);
    void mqttReceiveQueryDataSignal(const QMap<QString, QMap<mqtt_command_type_e, QVariant>> &data);
    void queryDeviceListSignal();
    void disconnectSignal();

private:
    static bool isStopping();
    static void pause(std::chrono::milliseconds duration);

    void openConnection(const MqttParam &param);
    void reconnect();

    void makeCurrent(const QString &sn);
    bool hasUsableKey() const;

    void sendCommand(const QString &sn, const QJsonObject &object);
    void sendSample(const char *operation);
    void sendText(const QString &topic, const QByteArray &text);

    bool unpack(const MqttFrame::Decoded &frame);
    void storeNotices(const QString &topic);
    void announceLastText(const QString &topic, uint8_t checkByte);

    QSharedPointer<QMqttClient> m_client;
    std::atomic<QMqttClient::ClientState> m_clientState = QMqttClient::Disconnected;

    QMap<SELECT_CMD_TYPE, QVariantMap> m_httpSelectData;
    QMutex m_httpSelectMutex;
    std::unique_ptr<MqttNoticeMap> m_mqttRecvData;
    QMutex m_mqttRecvDataMutex;

    mqtt_frame_header_t m_frameHeader;
    std::map<QString, mqtt_data_package_t> m_dataPackages; ///< by serial number
    QByteArray m_lastJson;

    QHash<QString, QString> m_deviceKeys; ///< by serial number, from the last successful printer list
    QString m_deviceKey;
    QString m_sn;
    QString m_noticeTopic;
    QString m_commandReplyTopic;
    QString m_queryReplyTopic;

    ConnectInfo m_connectInfo;
    bool m_loginStatus = false;
    bool m_signedOut = false; ///< unlike !m_loginStatus, false until there has been a sign-out
    QString m_machineId;
};
