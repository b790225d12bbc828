#pragma once

#include "host/pluginmessagedata.h"
#include "host/tolvuplugin.h"

#include <QObject>
#include <QPointer>

class QNetworkObject;
class QWidget;
class UploadLogWidget;

/// The object that the host loads. It turns the host's messages into calls of the controller, and the controller's
/// signals into messages to the host. Making it starts the whole network side.
class TolvuPluginNetwork : public QObject, public TolvuPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tolvu.TolvuPlugin/1.0")
    Q_INTERFACES(TolvuPlugin)

public:
    TolvuPluginNetwork();
    ~TolvuPluginNetwork() override;

    /// Connects the controller to the host, and hands over the network window. Neither argument is read.
    void initialize(control::ControlInterface *controlInterface, RichParameterList *parameters) override;
    std::pair<std::string, bool> getMLVersion() const override;
    QString pluginName() const override;

signals:
    void sendMsg2Manager(PluginMessageData msgBody) override;

public slots:
    /// A message that is for someone else, or unknown, is ignored. "LogUpload" returns when its dialog is closed.
    void recMsgfromManager(PluginMessageData msgBody) override;

    void selectFromUpdateSlot(qlonglong id, const QString &version, const QString &fileName, int success);
    void autoUpdateCmdFeedbackSlot(qlonglong id, const QString &version, int start, const QString &fileName,
                                   int success);
    void checkUpdateBackSlot(const QString &text);
    void haveNewVersionSlot(const QString &version, const QString &downLoadPath, const QString &releaseNote);
    void loginInitFeedbackSlot(qlonglong id, int result);
    void loginWidgetDisplayFeedback(qlonglong id, int result);
    void sendNetworkWid2KestrafabSlot(int wid = 0);
    void switchWidget2PrintCtlWidgetSlot();
    void loginStatusChanged2GCodeView(bool loggedIn);

private:
    void receiveFromMainWindow(const PluginMessageData &message);
    void receiveFromPreview(const PluginMessageData &message);
    void manualUpdate(const QVariantMap &parameters);
    void autoUpdate(const QVariantMap &parameters);
    void logUpdateChoice(const QString &message) const;
    void uploadLog();
    void aKeyPrint(const QVariantMap &parameters);
    void send(const QString &dest, const QString &msg, const QVariantMap &parameters, QObject *object = nullptr);

    QString m_updateVersion;
    bool m_updateDo = false;
    QPointer<QObject> m_hostMainWindow;
    QPointer<QNetworkObject> m_networkObject;
    QPointer<QWidget> m_networkMainWindow;
    QPointer<UploadLogWidget> m_uploadLogWidget;
};
