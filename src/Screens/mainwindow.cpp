/*
 * Keeps a list of printers beside a stack of pages, with a hash from serial to row and page tying
 * the two together. addSingleDevice() makes a row and a page and deleteDevice() takes both away;
 * stack index 0 holds a page that belongs to no printer. Clicks, serials and the first printer
 * added all go through setCurrentIndex(QListWidgetItem *), which tells the account, then moves the
 * highlight and the stack. The account has to be set first, since without one every selection ends
 * on the default page.
 */
#include "Screens/mainwindow.h"

#include "Common/noticetexts.h"
#include "Common/theme.h"
#include "Common/trace.h"
#include "Control/devicetips.h"
#include "Control/loginapi.h"
#include "Control/rowlist.h"
#include "Screens/printcontrolpage.h"
#include "Screens/printeritemwidget.h"
#include "Screens/printerstatus.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QStackedLayout>

namespace {

constexpr QSize minimumWindowSize(1212, 600);
constexpr int listWidth = 120;
constexpr QSize tipsSize(192, 105);
constexpr int defaultPageIndex = 0;
// Borrows the role that Qt keeps for a header section's sort order, which a list row does not use.
constexpr int serialRole = Qt::InitialSortOrderRole;

// Keying by text and id together keeps two notices apart even if their translations coincide.
MessageMap freshMessageMap()
{
    MessageMap map;
    for (const NoticeId id : noticeIds())
        map.insert({noticeText(id), id}, true);
    return map;
}

// A map's keys cannot be edited in place, so a new map is built: the id in each old key fetches
// the text in the present language, and the flag is carried over. A notice that was already shown
// therefore stays marked after a change of language.
MessageMap retranslated(const MessageMap &before)
{
    MessageMap map;
    for (auto row = before.begin(); row != before.end(); ++row) {
        const auto id = static_cast<NoticeId>(row.key().second);
        map.insert({noticeText(id), id}, row.value());
    }
    return map;
}

// Returns the layout with its own type, so that a new layout can be stripped of the style's gaps
// and stored in one expression.
template <typename Layout>
Layout *tight(Layout *layout)
{
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_messageMap(freshMessageMap())
{
    qDebug() << "TolvuNetwork MainWindow...";
    // These flags replace the Qt::Window type that QMainWindow sets for itself, so with a parent
    // this becomes an ordinary child widget that can be embedded.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::FramelessWindowHint);
    Theme::apply(this);
    initUi();
}

MainWindow::~MainWindow()
{
    // The bubble is created without a parent, so nothing else would delete it. The pointer is null
    // when no bubble is open, and deleting null does nothing.
    delete m_deviceTips;
    // The items outlive this destructor, and get a last leave event if the pointer is on one of them.
    for (const auto &widgets : qAsConst(m_deviceWidgets))
        m_printerListWidget->itemWidget(widgets.first)->disconnect(this);
}

void MainWindow::initUi()
{
    setWindowTitle(tr("Kestrafab"));
    setMinimumSize(minimumWindowSize);

    auto *central = new QWidget(this);
    central->setObjectName("netWorkMainWidget");
    setCentralWidget(central);

    m_printerListWidget = new RowList(central);
    m_printerListWidget->setObjectName("m_printerListWidget");
    m_printerListWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_printerListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_printerListWidget->setFixedWidth(listWidth);
    // itemClicked comes from the mouse only. Arrow keys move the highlight and leave the page
    // alone, so the highlighted row and the page on show can differ.
    connect(m_printerListWidget, &QListWidget::itemClicked, this, &MainWindow::currentDeviceChanged);

    m_buttonRefresh = new QPushButton(tr("Refresh"), central);
    m_buttonRefresh->setObjectName("m_buttonRefresh");
    m_buttonRefresh->setAttribute(Qt::WA_TranslucentBackground);
    connect(m_buttonRefresh, &QPushButton::clicked, this, &MainWindow::buttonRefreshSlots);

    QGridLayout *sideBar = tight(new QGridLayout);
    sideBar->addWidget(m_printerListWidget, 0, 0);
    sideBar->addWidget(m_buttonRefresh, 1, 0, Qt::AlignBottom);

    m_stackedLayout = tight(new QStackedLayout);

    QGridLayout *grid = tight(new QGridLayout(central));
    grid->addLayout(sideBar, 0, 0, Qt::AlignLeft);
    grid->addLayout(m_stackedLayout, 0, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    // The first widget added gets index 0, which is defaultPageIndex, so this must precede any
    // printer's page. It is not entered in m_deviceWidgets, which is why shownDeviceSn() finds no
    // serial for it.
    m_stackedLayout->addWidget(new PrintControlPage({}, this, AddDevicePage));
}

void MainWindow::setInterface(const QSharedPointer<LoginApi> &api)
{
    if (!api)
        return;
    // Stored before the printers are added, because addPage() and setCurrentIndex() both read it.
    m_loginApi = api;
    initPrintList(api->getDeviceObjectList());
}

void MainWindow::initPrintList(QList<DeviceObjectPtr> *list)
{
    if (!list)
        return;

    // Adding a printer can raise a notice, and the window may be destroyed or the account's list
    // changed before that returns. The guard stops the loop from using a dead window, and the copy
    // keeps the iteration valid.
    const QPointer<MainWindow> self(this);
    const QList<DeviceObjectPtr> printers = *list;
    for (const DeviceObjectPtr &printer : printers) {
        if (self)
            addSingleDevice(printer);
    }
}

void MainWindow::addSingleDevice(const DeviceObjectPtr &deviceObject)
{
    if (!deviceObject)
        return;
    qDebug() << "addSingleDevice: ";
    deviceObject->print();

    QListWidgetItem *row = addRow(deviceObject);
    PrintControlPage *page = addPage();
    // Must come before the selection below, which looks the page up here by serial.
    m_deviceWidgets.insert(deviceObject->sn, {row, page});

    // True for the first printer only: its row is 0, so m_currentIndex becomes 0 and a second
    // printer leaves the page on show alone. Without an account the default page clears the
    // highlight, currentRow() gives -1, and the next printer tries again.
    if (m_currentIndex < 0) {
        setCurrentIndex(row);
        m_currentIndex = m_printerListWidget->currentRow();
    }
    TV_LOG() << "sn: " << deviceObject->sn << ", page: " << page << ", rows: " << m_printerListWidget->count()
             << ", row's sn: " << row->data(serialRole).toString();

    // This comes last because it can raise a notice, during which the printer or the window may go.
    page->setParameter(m_loginApi, DeviceObjectPtr(deviceObject));
}

QListWidgetItem *MainWindow::addRow(const DeviceObjectPtr &printer)
{
    auto *item = new PrinterItemWidget(m_printerListWidget, printer);
    connect(item, &PrinterItemWidget::showTip, this, &MainWindow::showPrinterTips);
    connect(item, &PrinterItemWidget::hideTip, this, &MainWindow::hideTips);

    // Giving the list as parent appends the row at once. setItemWidget() needs the row to be in
    // the list already, and passes ownership of the widget to the list.
    auto *row = new QListWidgetItem(m_printerListWidget);
    row->setData(serialRole, printer->sn);
    m_printerListWidget->setItemWidget(row, item);
    return row;
}

PrintControlPage *MainWindow::addPage()
{
    auto *page = new PrintControlPage(m_loginApi, this, AddDevicePage);
    page->setObjectName("pade");
    m_stackedLayout->addWidget(page);
    // Every printer's page hears a refresh, not just the one on show; the default page is not
    // connected.
    connect(this, &MainWindow::refreshBtnSignal, page, &PrintControlPage::refreshDeviceSignal);
    return page;
}

void MainWindow::deviceStatusChanged(const DeviceObjectPtr &deviceObject)
{
    if (!deviceObject)
        return;
    // An unknown serial yields a pair of null pointers, so the test on page also covers printers
    // that were never added.
    const auto [row, page] = m_deviceWidgets.value(deviceObject->sn);
    if (!page)
        return;

    // The page can raise a notice, during which the printer or the window may go.
    const QPointer<PrinterItemWidget> item = qobject_cast<PrinterItemWidget *>(m_printerListWidget->itemWidget(row));
    page->updateDeviceState();
    if (item)
        item->updateItem();
}

void MainWindow::deleteDevice(const DeviceObjectPtr &deviceObject)
{
    if (!deviceObject)
        return;
    TV_LOG() << "deleteDevice  sn == " << deviceObject->sn;

    // The page on show decides, since the keyboard can move the list's highlight away from it.
    const bool wasShown = shownDeviceSn() == deviceObject->sn;
    // shownDeviceSn() searches this hash, so the entry may be taken only after wasShown is known.
    const auto [row, page] = m_deviceWidgets.take(deviceObject->sn);
    if (!page)
        return;

    // The bubble may belong to the row about to go. Disconnecting its widget then keeps a late
    // leave event from reaching this window.
    hideTips();
    m_printerListWidget->itemWidget(row)->disconnect(this);
    delete row;

    // With A, B and C listed and B on show, deleting B selects A, while deleting C puts the
    // highlight back on B, since Qt may have moved it. Resetting to -1 lets the next printer added
    // count as the first again.
    if (m_printerListWidget->count() == 0) {
        m_currentIndex = -1;
        showDefaultPage();
    } else if (wasShown) {
        setCurrentIndex(m_printerListWidget->item(0));
    } else {
        m_printerListWidget->setCurrentItem(m_deviceWidgets.value(shownDeviceSn()).first);
    }

    // Another page is on show by now, so the stack does not have to pick a replacement itself.
    m_stackedLayout->removeWidget(page);
    delete page;
}

void MainWindow::setCurrentIndex(QListWidgetItem *item)
{
    TV_LOG() << "item: " << item;
    // A null row also arrives from the serial overload, when the hash does not know the serial.
    if (!item || !m_loginApi) {
        showDefaultPage();
        return;
    }

    const QString sn = item->data(serialRole).toString();
    TV_LOG() << "deviceSn: " << sn;
    m_loginApi->setCurrentDeviceFromSn(sn);

    if (PrintControlPage *page = m_deviceWidgets.value(sn).second) {
        // Setting the current item in code does not emit itemClicked, so this does not come back
        // through currentDeviceChanged().
        m_printerListWidget->setCurrentItem(item);
        m_stackedLayout->setCurrentWidget(page);
    } else {
        showDefaultPage();
    }
}

void MainWindow::setCurrentIndex(const QString &sn)
{
    if (sn.isEmpty())
        showDefaultPage();
    else
        setCurrentIndex(m_deviceWidgets.value(sn).first);
}

void MainWindow::setCurrentDeviceWidget(const DeviceObjectPtr &device)
{
    if (!device)
        return;
    setCurrentIndex(device->sn);
    TV_LOG() << "setCurrent: " << device->sn;
    // The account was already switched by serial above; this call is the one that announces it.
    if (m_loginApi)
        m_loginApi->setCurrentDeviceObject(device);
}

void MainWindow::currentDeviceChanged(QListWidgetItem *item)
{
    setCurrentIndex(item);
}

// Leaves m_currentIndex and the account's current printer as they are.
void MainWindow::showDefaultPage()
{
    m_printerListWidget->setCurrentRow(-1);
    m_stackedLayout->setCurrentIndex(defaultPageIndex);
}

QString MainWindow::shownDeviceSn() const
{
    for (auto entry = m_deviceWidgets.begin(); entry != m_deviceWidgets.end(); ++entry) {
        if (entry->second == m_stackedLayout->currentWidget())
            return entry.key();
    }
    return {};
}

int MainWindow::currentIndex() const
{
    return m_currentIndex;
}

// Only stores the number and notifies; no row is selected. An equal value returns early, so a
// listener that writes it back cannot loop.
void MainWindow::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentChanged();
}

void MainWindow::buttonRefreshSlots()
{
    emit refreshBtnSignal();
}

void MainWindow::enableRefreshButton(bool enable)
{
    qDebug() << "enableRefreshButton: " << enable;
    m_buttonRefresh->setEnabled(enable);
}

void MainWindow::showPrinterTips(DeviceObjectPtr &info, QPoint ponit)
{
    if (!info)
        return;
    hideTips();

    m_deviceTips = new DeviceTips;
    const QString status = printerStatus(info);
    qDebug() << "showPrinterTips ..............";
    qDebug() << "printerStatus(info) =" << status;
    TV_LOG() << "showPrinterTips name == " << info->station_name;

    m_deviceTips->setText(info->station_name, status);
    // The bubble has no parent, so ponit has to be in screen coordinates; it becomes the top left
    // corner.
    m_deviceTips->setGeometry(QRect(ponit, tipsSize));
    m_deviceTips->show();
}

// deleteLater() lets the bubble finish any event it is handling. The pointer is cleared at once
// because it would otherwise stay set until the event loop runs.
void MainWindow::hideTips()
{
    if (m_deviceTips)
        m_deviceTips->deleteLater();
    m_deviceTips.clear();
}

QString MainWindow::printerStatus(DeviceObjectPtr &info)
{
    if (!info)
        return {};
    qDebug() << "ststau  === " << info->deviceStatus;
    // The text is translated here, in this class's context, so it follows the language in force at
    // the call.
    return tr(printerStatusOf(info->onlined, info->deviceStatus, info->marlinAlert).text);
}

MessageMap &MainWindow::getMessageMap()
{
    // A change of language assigns new contents to this same map: the reference stays good, but
    // iterators into it do not.
    return m_messageMap;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    emit backActionTriggered(false);
    // A close event starts out accepted, and would hide the window if left so.
    event->ignore();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_buttonRefresh->setText(tr("Refresh"));
        m_messageMap = retranslated(m_messageMap);
    }
    QMainWindow::changeEvent(event);
}
