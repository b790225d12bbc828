/*
 * Fetches the list of files stored on a printer, shows it in a picker and turns the chosen file
 * into the next job. openSelectedFileWidget() makes the picker and has localOrUsbChanged() send a
 * request through the account object. The answer is read from the device object when
 * queryDeviceFileListFeedBackSlot() is called. One model's answer is sorted and shown at once,
 * while the other's is gathered page by page, each short of the last prompting a new request.
 * selectedFileSuccess() takes over once a file is picked.
 */
#include "Screens/printcontrolpage.h"

#include "Common/trace.h"
#include "Control/deviceinfowidget.h"
#include "Control/loginapi.h"
#include "Screens/onlinepathwidgt.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <iterator>

namespace {

// One model lists its files in pages, and the other all at once.
constexpr DeviceType pagedModel = DeviceTypeW3010;
constexpr DeviceType singleListModel = DeviceTypeW3011;

// Records are counted from 1, so the second page of 47 starts at 48.
constexpr int firstIndex = 1;
constexpr int listPageSize = 47;
constexpr int singleListSize = 20;

// The printer wants "isFirst" set on every request of a paged list, not only on the first.
constexpr int pagedIsFirst = 1;
constexpr int singleIsFirst = 0;

// Returns the device's own variant, so a caller can clear it in place. Every mode but
// InternalStorage counts as USB.
QVariant &storedList(DeviceObject &device, int mode)
{
    return mode == InternalStorage ? device.deviceLocalFileList : device.deviceUsbFileList;
}

QList<QVariant> &gatheredPages(DeviceObject &device, int mode)
{
    return mode == InternalStorage ? device.localFilePages : device.usbFilePages;
}

// The start index follows from the number of pages gathered: none gives 1, one gives 48, two give
// 95. A page must therefore be appended before the next is asked for.
void askForNextPage(LoginApi &loginApi, DeviceObject &device, int mode)
{
    const int index = gatheredPages(device, mode).size() * listPageSize + firstIndex;
    emit loginApi.queryDeviceFileListSignal(device.sn, mode, pagedModel, pagedIsFirst, index, listPageSize);
}

// Text that is no JSON array gives an empty array, which gatherListPage() takes for a short, final
// page.
QJsonArray recordsOf(const QVariant &list)
{
    return QJsonDocument::fromJson(list.toByteArray()).array();
}

/// Of two records with the same time the later comes first. A record without a time is left out.
QString newestFirst(const QList<QVariant> &pages)
{
    std::vector<QJsonObject> records;
    for (const QVariant &page : pages) {
        const QJsonArray values = recordsOf(page);
        for (const auto &value : values) {
            if (const QJsonObject record = value.toObject(); record.contains("timestamp"))
                records.push_back(record);
        }
    }
    // The sort is stable and ascending, and the copy below runs backwards, which puts the later of
    // two equals first. Times 5 (a), 7 (b), 5 (c) sort to a, c, b and come out as b, c, a.
    std::stable_sort(records.begin(), records.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a["timestamp"].toDouble() < b["timestamp"].toDouble();
    });

    QJsonArray sorted;
    std::copy(records.rbegin(), records.rend(), std::back_inserter(sorted));
    return QString::fromUtf8(QJsonDocument(sorted).toJson(QJsonDocument::Compact));
}

} // namespace

void PrintControlPage::chooseOnlinePath()
{
    if (m_currentDevice)
        openSelectedFileWidget(m_currentDevice->sn);
}

void PrintControlPage::openSelectedFileWidget(const QString &sn)
{
    TV_TRACE();
    if (!m_loginApi || !m_currentDevice || sn != m_currentDevice->sn)
        return;

    if (m_onlinePathWidget)
        m_onlinePathWidget->deleteLater();
    m_onlinePathWidget = new OnlinePathWidgt(this);
    // Must be set before localOrUsbChanged() is called below, which otherwise returns without a
    // request.
    listQueryOpen = true;
    // A cleared list is an invalid variant, which the feedback slot ignores until a new answer has
    // been stored.
    m_currentDevice->deviceLocalFileList.clear();
    m_currentDevice->deviceUsbFileList.clear();

    connect(m_onlinePathWidget, &OnlinePathWidgt::currentFilePath, this, &PrintControlPage::selectedFileSuccess);
    connect(m_onlinePathWidget, &OnlinePathWidgt::localOrUsb, this, &PrintControlPage::localOrUsbChanged);
    m_onlinePathWidget->open();
    localOrUsbChanged(OnlinePathWidgt::InternalTab);
}

void PrintControlPage::localOrUsbChanged(int index)
{
    TV_TRACE();
    if (!listQueryOpen || !m_currentDevice)
        return;

    const int mode = index == OnlinePathWidgt::InternalTab ? InternalStorage : UsbStorage;
    m_loginApi->fileListQueryType = mode;
    if (m_currentDevice->deviceType == pagedModel) {
        // Leftover pages would shift the start index: with two of them the query would begin at
        // record 95.
        gatheredPages(*m_currentDevice, mode).clear();
        askForNextPage(*m_loginApi, *m_currentDevice, mode);
    } else if (m_currentDevice->deviceType == singleListModel) {
        emit m_loginApi->queryDeviceFileListSignal(m_currentDevice->sn, mode, singleListModel, singleIsFirst,
                                                   firstIndex, singleListSize);
    }
}

void PrintControlPage::queryDeviceFileListFeedBackSlot(const QString &sn, int mode)
{
    TV_TRACE();
    if (!m_loginApi || !m_currentDevice || !m_onlinePathWidget || sn != m_currentDevice->sn)
        return;
    const DeviceObjectPtr current = m_loginApi->getCurrentDeviceObject();
    // This is a copy, so sorting it leaves the device's list as it arrived.
    QVariant list = storedList(*m_currentDevice, mode);
    if (!current || current->sn != sn || !list.isValid())
        return;

    if (m_currentDevice->deviceType == pagedModel) {
        gatherListPage(mode);
    } else if (m_currentDevice->deviceType == singleListModel) {
        sortVariant(list);
        showFileList(mode, list);
        finishListQuery(mode);
    }
}

void PrintControlPage::gatherListPage(int mode)
{
    QVariant &stored = storedList(*m_currentDevice, mode);
    QList<QVariant> &pages = gatheredPages(*m_currentDevice, mode);
    // A page reported twice must not be counted twice, or the next request would skip 47 records.
    if (!pages.isEmpty() && pages.last() == stored)
        return;
    pages.append(stored);
    stored.clear();

    // A full page can be the last: the empty one after it is never reported. So every page is shown as it comes.
    QVariant gathered;
    sortVariantList2Variant(pages, gathered);
    showFileList(mode, gathered);

    // Counts the records as received, including those that newestFirst() leaves out for want of a
    // time. With 47 another page is requested, with 46 the query ends.
    if (recordsOf(pages.last()).size() >= listPageSize) {
        askForNextPage(*m_loginApi, *m_currentDevice, mode);
        return;
    }
    finishListQuery(mode);
    pages.clear();
}

void PrintControlPage::showFileList(int mode, const QVariant &list)
{
    if (mode == InternalStorage)
        m_onlinePathWidget->setLocalList(list);
    else
        m_onlinePathWidget->setUsbList(list);
}

// The USB list closes the query, after which a change of tab sends nothing until the picker is
// opened anew. The internal list leaves it open, so that the USB tab can still ask.
void PrintControlPage::finishListQuery(int mode)
{
    m_loginApi->fileListQueryType = NoStorage;
    if (mode != InternalStorage)
        listQueryOpen = false;
}

void PrintControlPage::sortVariant(QVariant &list)
{
    qDebug() << __func__;
    list = newestFirst({list});
}

// Overwrites the result with compact JSON text, which is "[]" when there are no pages.
void PrintControlPage::sortVariantList2Variant(const QList<QVariant> &pages, QVariant &result)
{
    qDebug() << __func__;
    result = newestFirst(pages);
}

void PrintControlPage::selectedFileSuccess(QString filePath)
{
    TV_TRACE();
    TV_LOG() << filePath;
    if (!m_currentDevice)
        return;

    // The page switch can end with this page destroyed, and then m_deviceInfoWidget must not be
    // touched.
    const QPointer<PrintControlPage> alive(this);
    m_currentDevice->printMode = PrinterStorageFile;
    m_deviceInfoWidget->setPreviewFlag(true);
    switchSelectWidget(NoSchematicPage);
    if (alive)
        m_deviceInfoWidget->setSelectedOnlineFile(filePath);
}
