#pragma once

#include "host/pluginmessagedata.h"

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

class QListWidget;
class QTabWidget;

namespace Sandbox {

class ToolpathView;

/// The host: loads the built plugin, embeds its window, has a control for each message that a host can send, and
/// lists each message that comes back.
class Slicer : public QMainWindow
{
    Q_OBJECT

public:
    enum Tab { PrepareTab, NetworkTab, PreferencesTab };

    static constexpr char version[] = "V1.0.0";

    /// Starts with the sample G-code open, and without the plugin.
    Slicer();
    ~Slicer() override;

    [[nodiscard]] bool loadPlugin();

    /// Destroys the plugin and then its window, as a host does when it quits. It can be loaded again.
    void unloadPlugin();

    QObject *plugin() const { return m_plugin; }
    QWidget *networkWindow() const { return m_networkWindow; }

    void showTab(Tab tab);
    Tab currentTab() const;

    /// The file that the Print button sends.
    QString gcodeFile() const { return m_gcodeFile; }
    void openGcode(const QString &path);

    void send(const PluginMessageData &message);
    void sendFromMainWindow(const QString &msg, const QVariantMap &parameters = {});
    void sendFromPreview(const QString &msg, const QVariantMap &parameters = {});

    /// What the plugin has sent under this name, oldest first.
    QList<PluginMessageData> received(const QString &msg) const;

    /// The web pages that the plugin has asked for. The sandbox lists them and opens no browser.
    QList<QUrl> openedPages() const { return m_openedPages; }

    /// Forgets the messages and the pages.
    void clearRecords();

private slots:
    void receive(const PluginMessageData &message);
    void openPage(const QUrl &url);

private:
    QWidget *makePrepareTab();
    QWidget *makePreferencesTab();
    void note(const QString &line);
    void setLanguage(int language);
    void setAutomaticUpdates(bool enabled);

    QTabWidget *const m_tabs;
    QWidget *const m_networkTab;
    ToolpathView *const m_toolpathView;
    QListWidget *const m_messageList;

    QPointer<QObject> m_plugin;
    QPointer<QWidget> m_networkWindow;
    QString m_gcodeFile;
    QList<PluginMessageData> m_received;
    QList<QUrl> m_openedPages;
};

} // namespace Sandbox
