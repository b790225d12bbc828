#pragma once

#include <QRemoteObjectDynamicReplica>
#include <QRemoteObjectNode>

#include <memory>

class TextCommand;

/// The slicer's end of the command channel to a separate network application. It connects by itself whenever that
/// application is there; what is sent before then is lost. The id of a command is the caller's choice, and comes
/// back with the answer.
class QMainSocket2 : public QObject
{
    Q_OBJECT

public:
    explicit QMainSocket2(QObject *parent = nullptr);

    void loginInit(qint64 id);
    void loginWidgetDisplay(qint64 id, quint64 wid);
    void selectPrintDisplay(qint64 id);
    void selectFromUpdate(qint64 id, const QString &version);
    void autoUpdateCmd(qint64 id, const QString &version, int autoUpdate);
    void sendFile(const QString &path, qint64 id);
    void displayDeviceListWidget(qint64 id, const QString &path);
    void closeNetworkProcess(qint64 id);
    void printCtrlWidgetDisplay(qint64 id);
    void loginWidgetHide();
    void sendData(const QString &msg);

    /// Waits, while the thread's events are processed.
    static void msleep(unsigned int ms);

    /// Texts get through only while this is Valid.
    QRemoteObjectReplica::State getState() const;

signals:
    void sigSendMsg(const QString &msg);
    void heartBeatFeedbackSignal();
    void loginInitFeedbackSignal(qlonglong id, int result);
    void loginWidgetDisplayFeedbackSignal(qlonglong id, int result);
    void selectPrintDisplayFeedbackSignal(qlonglong id, int result);
    void selectFromUpdateSignal(qlonglong id, const QString &version, const QString &fileName, int success);
    void autoUpdateCmdFeedbackSignal(qlonglong id, const QString &version, int start, const QString &fileName,
                                     int success);
    void sendFileFeedbackSignal(qlonglong id, int result);
    void displayDeviceListWidgetFeedbackSignal(qlonglong id, int result);
    void closeNetworkProcessFBSignal(qlonglong id, int result);

    /// True when the slicer is asked to show its own window, false when the other side has shown its printers.
    void displayKestrafabMainWindow(bool showed);

    /// The native id of the network application's window; 0 if it does not fit.
    void recvNetworkMainWindowWid(int wid);
    void communicationErrorSignal(QRemoteObjectNode::ErrorCode error);
    void stateChangedSignal(QRemoteObjectReplica::State state, QRemoteObjectReplica::State oldState);
    void switchWidget2PrintCtlWidgetSignal();
    void messageBoxDialogDiasplaySignal(const QString &text, int button);
    void kestrafabDialogDiaplaySignal(int wid);

private slots:
    void onReceiveMsg(const QString &msg);
    void onInitConnect();
    void communicationErrorSlot(QRemoteObjectNode::ErrorCode error);
    void stateChangedSlot(QRemoteObjectReplica::State state, QRemoteObjectReplica::State oldState);

private:
    bool receiveResult(const TextCommand &command);
    void receiveHeartBeat();

    QRemoteObjectNode *const m_node;
    std::unique_ptr<QRemoteObjectDynamicReplica> m_replica;
    bool m_firstHeartBeat = true;
};
