/*
 * Shows one printer, with an information panel on the left and a stack of sub-pages on the right.
 * setParameter() ties the page to an account and a printer; updateDeviceState() then derives a
 * CurrentPage from the printer's state, and switchSelectWidget() translates it into a stack index
 * through m_pageStackIndex. Notices leave through the account's signal, and the page may be
 * destroyed while one is open.
 */
#include "Screens/printcontrolpage.h"

#include "Common/trace.h"
#include "Control/deviceinfowidget.h"
#include "Control/loginapi.h"
#include "host/fdmrpcwrapper.h"

#include <QEvent>
#include <QGridLayout>
#include <QProcess>
#include <QRemoteObjectHost>
#include <QStackedLayout>

namespace {

constexpr char backgroundColour[] = "#1A1A1C";
constexpr int gap = 40;
constexpr int panelWidth = 285;

} // namespace

PrintControlPage::PrintControlPage(QSharedPointer<LoginApi> loginApi, QWidget *parent, CurrentPage page)
    : QWidget(parent)
    , m_loginApi(std::move(loginApi))
{
    TV_TRACE();
    qDebug() << "PrintControlPage.";

    m_hostUrl = getPipeUURL();
    m_remoteObjectHost = new QRemoteObjectHost(this);
    // The host needs its address before enableRemoting() can share an object through it.
    m_remoteObjectHost->setHostUrl(QUrl(m_hostUrl));
    m_fdmRpcWrapper = new fdmRpcWrapper(this);
    m_remoteObjectHost->enableRemoting(m_fdmRpcWrapper);

    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(backgroundColour));
    setPalette(colours);
    // Without this a child widget does not paint the palette's window colour.
    setAutoFillBackground(true);

    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setSpacing(gap);
    m_gridLayout->setContentsMargins(gap, gap, gap, gap);
    m_stackedLayout = new QStackedLayout;
    m_stackedLayout->setSpacing(0);
    m_stackedLayout->setContentsMargins({});

    m_deviceInfoWidget = new DeviceInfoWidget(this);
    m_deviceInfoWidget->setFixedWidth(panelWidth);
    m_gridLayout->addWidget(m_deviceInfoWidget, 0, 0, Qt::AlignLeft);
    m_gridLayout->addLayout(m_stackedLayout, 0, 1);
    m_gridLayout->setColumnStretch(1, 1);
    connect(this, &PrintControlPage::refreshDeviceSignal, m_deviceInfoWidget,
            &DeviceInfoWidget::exitEditingTemperatureSlot);

    initAddDevicePage();
    initNetworkOutPage();
    initchooseFilePage();
    initGcodeModelIsVaild();
    initGcodeSection();
    retranslate();
    // Has to follow the set-up calls above: a page that is not yet in the stack is ignored.
    switchSelectWidget(page);
}

PrintControlPage::~PrintControlPage()
{
    TV_TRACE();
    if (!m_tcodeRootDir.isEmpty())
        removeTcodeFile(m_tcodeRootDir);
}

void PrintControlPage::setParameter(QSharedPointer<LoginApi> loginApi, const DeviceObjectPtr &device)
{
    if (!loginApi || !device)
        return;

    // The account goes first, because setting the printer can raise a notice, and messageBox()
    // drops notices while there is no account.
    setDeviceInfoLoginApi(std::move(loginApi));
    setCurrentDevice(device);
}

void PrintControlPage::setDeviceInfoLoginApi(QSharedPointer<LoginApi> loginApi)
{
    if (!loginApi)
        return;

    m_loginApi = std::move(loginApi);
    connect(m_loginApi.data(), &LoginApi::queryDeviceFileListFeedBackSignal, this,
            &PrintControlPage::queryDeviceFileListFeedBackSlot);
    connect(this, &PrintControlPage::printCtlGcodeSignal, m_loginApi.data(), &LoginApi::printCtrlSignal);
    connect(m_deviceInfoWidget, &DeviceInfoWidget::switchSelectFileSignal, this, &PrintControlPage::switchSelectWidget);
    m_deviceInfoWidget->setLoginApi(m_loginApi);
}

void PrintControlPage::setCurrentDevice(const DeviceObjectPtr &device)
{
    // The panel can raise a notice that outlasts this page, in which case the state must not be
    // updated.
    const QPointer<PrintControlPage> alive(this);
    m_currentDevice = device;
    m_deviceInfoWidget->setCurrentDeviceInfo(m_currentDevice);
    if (alive)
        updateDeviceState();
}

QString PrintControlPage::getCurrentDeviceSn() const
{
    return m_currentDevice ? m_currentDevice->sn : QString();
}

void PrintControlPage::updateDeviceState()
{
    TV_TRACE();
    if (!m_currentDevice)
        return;

    TV_LOG() << "info: " << m_currentDevice.data();
    switchSelectWidget(
        deviceStatusToPage(m_currentDevice->onlined, m_currentDevice->deviceStatus, m_currentDevice->printMode));
}

void PrintControlPage::setCurrentPageIndex(CurrentPage page)
{
    switchSelectWidget(page);
}

// Being offline outranks the print mode, so an offline printer with a local file still gets
// NetworkOutPage. Online, NoPrintFile leads to ChooseFilePage, LocalGcodeFile to GcodePreviewPage
// and any other mode to NoSchematicPage.
CurrentPage PrintControlPage::deviceStatusToPage(bool online, mqtt_print_event_e /*status*/, PrintMode mode)
{
    TV_TRACE();
    if (!online)
        return NetworkOutPage;
    if (mode == NoPrintFile)
        return ChooseFilePage;
    return mode == LocalGcodeFile ? GcodePreviewPage : NoSchematicPage;
}

void PrintControlPage::switchSelectWidget(int page)
{
    TV_TRACE();
    const int index = getStackLayoutIndex(page);
    // An unregistered page gives -1, and the present page and preview flag then stay as they were.
    if (index < 0 || index >= m_stackedLayout->count())
        return;

    m_stackedLayout->setCurrentIndex(index);
    m_deviceInfoWidget->setPreviewFlag(page == GcodePreviewPage || page == NoSchematicPage);
    // Called after the flag is set, so that the panel redraws with the new value.
    m_deviceInfoWidget->updateGui();
}

void PrintControlPage::addIndex(int page)
{
    // The index is the number of pages registered so far: 0 for the first, 1 for the next. Pages
    // must be registered in the order in which their widgets join the stack, or a look-up shows
    // the wrong one.
    m_pageStackIndex.insert(page, m_pageStackIndex.size());
}

int PrintControlPage::getStackLayoutIndex(int page) const
{
    return m_pageStackIndex.value(page, -1);
}

void PrintControlPage::messageBox(const QString &text, int id)
{
    TV_TRACE();
    // The copy keeps the sender alive, should this page be destroyed while the notice is open.
    if (const QSharedPointer<LoginApi> loginApi = m_loginApi)
        emit loginApi->messageBoxDialogSignal(text, id);
}

void PrintControlPage::changeEvent(QEvent *event)
{
    // Qt passes this event down to child widgets, so each page handles its own and the window need
    // not forward it.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        setGcodeModelIsVaildPixmap();
    }
    QWidget::changeEvent(event);
}
