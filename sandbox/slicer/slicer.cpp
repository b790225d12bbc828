/*
 * Plays the plugin's host in a window with three tabs and a message list below them. Buttons and
 * preferences build messages that leave through send(), which drops them while no plugin is
 * loaded. What the plugin emits arrives in receive(), which records it and may embed the plugin's
 * window, change the tab or open a preview. Web addresses opened through QDesktopServices end in
 * openPage() instead of a browser. All three paths write to the list through note().
 */
#include "sandbox/slicer/slicer.h"

#include "host/tolvuplugin.h"
#include "host/tvconst.h"
#include "sandbox/slicer/preview.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QFileDialog>
#include <QListWidget>
#include <QPluginLoader>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

namespace Sandbox {

using namespace TvConst;

namespace {

constexpr QSize windowSize(1440, 1020); // tall enough for the whole print-job panel, which otherwise scrolls
constexpr int messageListHeight = 64;
constexpr int announcePhase = 1;
constexpr int downloadPhase = 2;
// Holds an index into the language box, which the privacy button later turns into a QLocale
// number.
constexpr char languageKey[] = "CurrentLanguage";
constexpr const char *webSchemes[] = {"http", "https"};

// Each rule names a widget of the slicer's own, so that none reaches into the plugin's window.
constexpr char hostStyle[] = R"(
    #slicerFrame, #slicerPrepare, #slicerNetwork, #GeneralWidget { background: #1F2022; }
    #slicerTabs::pane { border: none; }
    #slicerTabs > QTabBar::tab { color: #A3A3A4; background: transparent; padding: 10px 24px; }
    #slicerTabs > QTabBar { font-size: 14px; }
    #slicerTabs > QTabBar::tab:selected { color: white; border-bottom: 2px solid #61D37D; }
    #slicerControl { color: white; font-size: 14px; }
    QPushButton#slicerControl, QComboBox#slicerControl { background: #3A3B3F; border: none; border-radius: 4px;
                                                          padding: 7px 20px; }
    QPushButton#slicerControl:hover { background: #4A4C52; }
    #slicerMessages { color: #8A8F99; background: #17181A; border: none; font-size: 12px; }
)";

// The shared object name is what the style sheet selects by. The control comes back in its own
// type, so that a caller can connect its signals directly.
template <typename Control>
Control *addControl(QBoxLayout *layout, Control *control)
{
    control->setObjectName("slicerControl");
    layout->addWidget(control);
    return control;
}

// The layout is the context of the connection, so the action is no longer called once the layout
// is gone.
template <typename Action>
void addButton(QBoxLayout *layout, const QString &text, Action action)
{
    QObject::connect(addControl(layout, new QPushButton(text)), &QPushButton::clicked, layout, action);
}

// The destination is the same for every message; only the sender tells the main window from the
// preview. The object field is left for the caller to set.
PluginMessageData toPlugin(const QString &from, const QString &msg, const QVariantMap &parameters = {})
{
    PluginMessageData message;
    message.from = from;
    message.dest = Plugin::FDM_NETWORK;
    message.msg = msg;
    message.map = parameters;
    return message;
}

// A message "m" with a parameter a of 1 reads "m   a=1". Parameters come in the order of their
// keys, and a value that has no text form leaves nothing after the equals sign.
QString describe(const PluginMessageData &message)
{
    QString text = message.msg;
    for (auto parameter = message.map.begin(); parameter != message.map.end(); ++parameter)
        text += "   " + parameter.key() + '=' + parameter->toString();
    return text;
}

// Overwrites the file at each start. The path is returned even when writing fails, after a
// warning. The local QFile closes on return, so the content is on file before openGcode() reads
// it.
QString writeSample()
{
    QFile file(QCoreApplication::applicationDirPath() + "/vase.gcode");
    if (!file.open(QIODevice::WriteOnly) || file.write(sampleGcode()) < 0)
        qWarning() << "Cannot write the sample:" << file.errorString();
    return file.fileName();
}

} // namespace

Slicer::Slicer()
    : m_tabs(new QTabWidget)
    , m_networkTab(new QWidget)
    , m_toolpathView(new ToolpathView)
    , m_messageList(new QListWidget)
{
    setWindowTitle("Sandbox slicer");
    setStyleSheet(hostStyle);
    resize(windowSize);

    // receive() adds the plugin's window to this layout, so it has to exist before the plugin is
    // loaded.
    m_networkTab->setObjectName("slicerNetwork");
    (new QVBoxLayout(m_networkTab))->setContentsMargins({});

    m_tabs->setObjectName("slicerTabs");
    // The tabs must be added in the order of the Tab enum, because showTab() and currentTab() use
    // its values as indexes.
    m_tabs->addTab(makePrepareTab(), "Prepare");
    m_tabs->addTab(m_networkTab, "Network");
    m_tabs->addTab(makePreferencesTab(), "Preferences");

    auto *corner = new QWidget;
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(4, 4, 8, 4);
    addButton(cornerLayout, "Account", [this] {
        showTab(NetworkTab);
        sendFromMainWindow(Msg::KESTRAFAB_LOGIN);
    });
    m_tabs->setCornerWidget(corner);

    m_messageList->setObjectName("slicerMessages");
    m_messageList->setFixedHeight(messageListHeight);
    m_messageList->setFocusPolicy(Qt::NoFocus);
    m_messageList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_messageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    setCentralWidget(new QWidget);
    centralWidget()->setObjectName("slicerFrame");
    auto *layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_messageList);

    // The handler is called by name through the meta-object system, so openPage() has to remain a
    // slot that takes a QUrl; a rename would not be caught by the compiler.
    for (const char *scheme : webSchemes)
        QDesktopServices::setUrlHandler(scheme, this, "openPage");
    // No plugin is loaded yet, so the message that openGcode() sends is dropped.
    openGcode(writeSample());
}

Slicer::~Slicer()
{
    // Done here, while the tabs still exist. Left to the base class, the embedded window would be
    // destroyed with its tab while the plugin was still alive.
    unloadPlugin();
    for (const char *scheme : webSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

QWidget *Slicer::makePrepareTab()
{
    auto *tab = new QWidget;
    tab->setObjectName("slicerPrepare");

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    addButton(buttons, "Open G-code", [this] {
        const QString path = QFileDialog::getOpenFileName(this, {}, m_gcodeFile, "G-code (*.gcode)");
        // A cancelled dialog returns an empty path, and the current file stays open.
        if (!path.isEmpty())
            openGcode(path);
    });
    addButton(buttons, "Print", [this] {
        // Both values are read at the click, so they belong to the file opened last. The speed is
        // in whole mm/s: moves at F3600 give 60.
        sendFromPreview(Msg::A_KEY_PRINT, {{Param::A_KEY_PRINT_FILE_PATH, m_gcodeFile},
                                           {Param::MAX_PRINT_SPEED, qRound(m_toolpathView->toolpath().maxSpeed)}});
    });

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(m_toolpathView);
    layout->addLayout(buttons);
    return tab;
}

QWidget *Slicer::makePreferencesTab()
{
    auto *tab = new QWidget;
    tab->setObjectName("GeneralWidget"); // the plugin looks for this name, to put its update dialog here

    auto *column = new QVBoxLayout(tab);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(16);

    auto *language = addControl(column, new QComboBox);
    // The index is what gets stored, so this order must match the list behind the privacy button.
    language->addItems({"English", "Chinese", "Japanese"});
    // activated() comes only from a choice by the user, not from a change of index in code.
    connect(language, qOverload<int>(&QComboBox::activated), this, &Slicer::setLanguage);

    connect(addControl(column, new QCheckBox("Update automatically")), &QCheckBox::toggled, this,
            &Slicer::setAutomaticUpdates);
    for (const auto &[text, phase] :
         {std::pair{"Check for Update", announcePhase}, {"Download Update", downloadPhase}}) {
        // The initializer in the capture is there because a structured binding cannot be captured
        // by name before C++20.
        addButton(column, text, [this, phase = phase] {
            sendFromMainWindow(
                Msg::MANUAL_UPDATE,
                {{Param::KESTRAFAB_VERSION, version}, {Param::UPDATE_PHASE, phase}, {Param::PREFERENCE_SHOW, true}});
        });
    }
    addButton(column, "Privacy Policy", [this] {
        const QList<int> languages = {QLocale::English, QLocale::Chinese, QLocale::Japanese};
        // Index 2 gives Japanese. A missing setting reads as 0 and gives English, while an index
        // outside the list gives 0, which is none of the three languages.
        const int chosen = languages.value(QSettings().value(languageKey).toInt());
        sendFromMainWindow(Msg::PRIVACY_PROTOCOL, {{"type", "Kestrafab-privacy"}, {"Language", chosen}});
    });
    addButton(column, "Upload Log", [this] {
        showTab(NetworkTab);
        sendFromMainWindow(Msg::LOG_UPLOAD);
    });
    return tab;
}

bool Slicer::loadPlugin()
{
    // The loader may go out of scope, since its destructor does not unload the library. After
    // unloadPlugin() has deleted the instance, instance() creates a new one.
    QPluginLoader loader(TV_PLUGIN_FILE);
    auto *plugin = qobject_cast<TolvuPlugin *>(loader.instance());
    if (!plugin) {
        qWarning().noquote() << "Cannot load the plugin:" << loader.errorString();
        return false;
    }
    m_plugin = loader.instance();
    // Connected before initialize(), so that messages sent during it are received. The string form
    // is needed because m_plugin is a plain QObject here; the signatures are matched as text at
    // run time.
    connect(m_plugin, SIGNAL(sendMsg2Manager(PluginMessageData)), this, SLOT(receive(PluginMessageData)));
    plugin->initialize(nullptr, nullptr);

    // The first message hands over this window as an object.
    PluginMessageData introduction = toPlugin(Plugin::TV_MAIN_WINDOW, Msg::KESTRAFAB_MAINWINDOW_PTR);
    introduction.object = this;
    send(introduction);
    sendFromPreview(Msg::GET_LOGGING_STATUS);
    return true;
}

void Slicer::unloadPlugin()
{
    // Both pointers are QPointers and turn null when their object dies. A second call therefore
    // deletes nothing, nor does the last line if the plugin has already destroyed its window.
    delete m_plugin;
    // Carries out pending deleteLater() calls now, before the window goes, instead of waiting for
    // the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_networkWindow;
}

void Slicer::showTab(Tab tab)
{
    m_tabs->setCurrentIndex(tab);
}

Slicer::Tab Slicer::currentTab() const
{
    return Tab(m_tabs->currentIndex());
}

// The path is kept even if loading fails. The message does not contain it; the plugin gets it with
// the Print button.
void Slicer::openGcode(const QString &path)
{
    m_gcodeFile = path;
    m_toolpathView->load(path);
    sendFromPreview(Msg::OPEN_NEW_GCODE);
}

void Slicer::send(const PluginMessageData &message)
{
    if (auto *plugin = qobject_cast<TolvuPlugin *>(m_plugin)) {
        // Noted before the call, because the plugin may answer from within it and the list would
        // then show the answer first.
        note("to the plugin: " + describe(message));
        plugin->recMsgfromManager(message);
    }
}

void Slicer::sendFromMainWindow(const QString &msg, const QVariantMap &parameters)
{
    send(toPlugin(Plugin::TV_MAIN_WINDOW, msg, parameters));
}

void Slicer::sendFromPreview(const QString &msg, const QVariantMap &parameters)
{
    send(toPlugin(Plugin::FDM_GCODE_PARSER, msg, parameters));
}

QList<PluginMessageData> Slicer::received(const QString &msg) const
{
    QList<PluginMessageData> messages;
    std::copy_if(m_received.begin(), m_received.end(), std::back_inserter(messages),
                 [&](const PluginMessageData &message) { return message.msg == msg; });
    return messages;
}

void Slicer::clearRecords()
{
    m_received.clear();
    m_openedPages.clear();
}

void Slicer::receive(const PluginMessageData &message)
{
    // Recorded before it is acted on, so received() also finds messages that need no action here.
    m_received.append(message);
    note("from the plugin: " + describe(message));

    if (message.msg == Msg::NETWORK_MAINWINDOW_WID) {
        m_networkWindow = qobject_cast<QWidget *>(message.object);
        // The layout makes the window a child of the network tab, which would delete it if
        // unloadPlugin() did not do so first.
        m_networkTab->layout()->addWidget(m_networkWindow);
        m_networkWindow->show();
    } else if (message.msg == Msg::SWITCH_NETWORK_WIDGET) {
        showTab(NetworkTab);
    } else if (message.msg == Msg::OPEN_PREVIEW_IN_NETWORK) {
        // Each such message makes a new preview. No pointer is kept: as a child of this window it
        // is deleted with it, unless it has been given another parent.
        new Preview(message.map.value(Param::HOST_ADDRESS).toString(), this);
    }
}

void Slicer::openPage(const QUrl &url)
{
    m_openedPages.append(url);
    note("for the browser: " + url.toString());
}

void Slicer::note(const QString &line)
{
    m_messageList->addItem(line);
    // The list has no scroll bars, so this is what keeps the latest line in view.
    m_messageList->scrollToBottom();
}

void Slicer::setLanguage(int language)
{
    // The sandbox has no translations, so only the plugin's pictures and its request headers follow.
    QSettings().setValue(languageKey, language);
    // The event is handled later, from the event loop, and by then the setting above is written.
    // The queue takes ownership of the event, which is why it is allocated with new.
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LanguageChange));
}

void Slicer::setAutomaticUpdates(bool enabled)
{
    // Unticking sends a bare cancel message; ticking goes straight to the download phase.
    if (!enabled) {
        sendFromMainWindow(Msg::CANCEL_AUTO_CHECK_SERVER_VERSION);
        return;
    }
    sendFromMainWindow(Msg::AUTO_UPDATE, {{Param::KESTRAFAB_VERSION, version},
                                          {Param::UPDATE_DO, 1},
                                          {Param::UPDATE_PHASE, downloadPhase},
                                          {Param::PREFERENCE_SHOW, true}});
}

} // namespace Sandbox
