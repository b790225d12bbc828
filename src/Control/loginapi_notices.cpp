/*
 * Folds the latest printer notices into the DeviceObject records that LoginApi keeps.
 * updateMqttDataSlot stores the whole map, updateDeviceObjects walks it printer by printer, and
 * foldNotices passes each kind of notice to a helper that overwrites only the fields whose keys
 * are present. The self-check dialog opens in the middle of a fold, so the steps after it first
 * test that the LoginApi and the device are still there. Two members carry state between folds:
 * fileListQueryType says which storage was asked for its files, and selfCheckPending makes a later
 * fold open the dialog.
 */
#include "Control/loginapi.h"

#include "Common/modaldialog.h"
#include "Common/trace.h"
#include "host/messagedialog.h"
#include "host/timermessagedialog.h"

#include <QPointer>

#include <utility>

// Every printer is folded on every notice, so the keys are literals that cost no allocation.

namespace {

constexpr int printerIsOnline = 1;
constexpr int replyWhileSelfChecking = 8;
// Looked for anywhere in the path of a list's first file, to tell which storage the list
// describes.
constexpr char internalStorageMarker[] = "/usr/data/local/";
constexpr char usbStorageMarker[] = "/tmp/udisk";

// Sets the field if the notice has the key, and returns whether it has.
template <typename Field>
bool take(const QVariantMap &notice, const QString &key, Field &field)
{
    const auto member = notice.constFind(key);
    if (member == notice.constEnd())
        return false;
    // Whatever is not a QString goes through int, so enum fields can be filled too. A value that
    // does not convert is stored as 0, not skipped.
    if constexpr (std::is_same_v<Field, QString>)
        field = member->toString();
    else
        field = static_cast<Field>(member->toInt());
    return true;
}

template <typename Field>
bool takeValue(const QVariantMap &notice, Field &field)
{
    return take(notice, QStringLiteral("value"), field);
}

bool isBusy(mqtt_print_event_e state)
{
    return state == MQTT_PRINT_EVENT_PRINTING || state == MQTT_PRINT_EVENT_PAUSED || state == MQTT_PRINT_EVENT_LEVELING
           || state == MQTT_PRINT_EVENT_LEVEL_HEATING || state == MQTT_PRINT_EVENT_PREHEATING;
}

// A printer without this notice passes an empty map, whose subType reads as 0. Should a case match
// that, takeValue still finds no value and writes nothing.
void foldEvent(DeviceObject &device, const QVariantMap &notice)
{
    switch (notice.value(QStringLiteral("subType")).toInt()) {
    case PrintStateEvent:
        // The order matters: takeValue writes deviceStatus before isBusy reads it. A printer that
        // reports MQTT_PRINT_EVENT_PAUSED while printMode is NoPrintFile becomes an ExternalJob,
        // and a mode that is already set stays.
        if (takeValue(notice, device.deviceStatus) && isBusy(device.deviceStatus) && device.printMode == NoPrintFile)
            device.printMode = ExternalJob;
        break;
    case FirmwareAlertEvent:
        takeValue(notice, device.marlinAlert);
        break;
    case CameraAlertEvent:
        takeValue(notice, device.aiAlert);
        break;
    }
}

// The keys are independent: a notice with only currentTemp leaves the target as it was.
void foldTemperature(const QVariantMap &notice, int &current, int &target)
{
    take(notice, QStringLiteral("currentTemp"), current);
    take(notice, QStringLiteral("targetTemp"), target);
}

// What a running job and a stored file both report.
void foldModel(DeviceObject &device, const QVariantMap &fields)
{
    take(fields, QStringLiteral("filamentUsed"), device.filamentUsed);
    take(fields, QStringLiteral("filamentUnit"), device.filamentUnit);
    take(fields, QStringLiteral("aiFlag"), device.aiFlag);
    take(fields, QStringLiteral("modelType"), device.modelType);
}

void foldProgress(DeviceObject &device, const QVariantMap &notice)
{
    take(notice, QStringLiteral("time"), device.time);
    take(notice, QStringLiteral("totalTime"), device.totalTime);
    take(notice, QStringLiteral("progress"), device.progress);
    take(notice, QStringLiteral("name"), device.printFile);
    foldModel(device, notice);
    take(notice, QStringLiteral("saveTime"), device.saveTime);
    take(notice, QStringLiteral("AIValue"), device.AIValue);
    take(notice, QStringLiteral("AICameraValue"), device.AICameraValue);
    take(notice, QStringLiteral("AIAmbientLight"), device.AIAmbientLight);
    take(notice, QStringLiteral("AIMaterialColor"), device.AIMaterialColor);
}

void foldOnline(DeviceObject &device, const QVariantMap &notice)
{
    // A value of 1 means online and any other means offline. Without a value, onlined keeps its
    // last state.
    if (int state = 0; takeValue(notice, state))
        device.onlined = state == printerIsOnline;
}

} // namespace

void LoginApi::updateMqttDataSlot(const QMap<QString, QMap<mqtt_command_type_e, QVariant>> &notices)
{
    TV_TRACE();
    mqttData = notices;
    updateDeviceObjects(mqttData);
}

void LoginApi::updateDeviceObjects(const MqttNoticeMap &notices)
{
    TV_TRACE();
    // A fold that runs inside one of this fold's dialogs replaces the map that the argument refers to.
    const MqttNoticeMap store = notices; // NOLINT(performance-unnecessary-copy-initialization)
    // The dialog in a fold lets other events run, and they can delete this object. The loop
    // therefore tests alive before it looks at the next printer.
    const QPointer<LoginApi> alive(this);
    for (auto printer = store.begin(); alive && printer != store.end(); ++printer) {
        if (const DeviceObjectPtr device = findDeviceObject(printer.key()))
            foldNotices(device, *printer);
    }
}

void LoginApi::foldNotices(const DeviceObjectPtr &device, const Notices &notices)
{
    // A kind of notice that the printer has not sent becomes an empty map, which the helpers fold
    // without changing a field.
    const auto notice = [&](mqtt_command_type_e type) { return notices.value(type).toMap(); };
    const QPointer<LoginApi> alive(this);
    // alive has to be tested first, because deviceObjectList is a member of the object that may be
    // gone.
    const auto stillListed = [&] { return alive && deviceObjectList.contains(device); };

    foldEvent(*device, notice(MQTT_CMD_EVENT_NOTICE));
    takeValue(notice(MQTT_CMD_AUTO_LEVEL), device->autoLevelProgress);
    foldTemperature(notice(MQTT_CMD_NOZZLE_TEMP), device->nozzleCurrentTemp, device->nozzleTargetTemp);
    foldTemperature(notice(MQTT_CMD_HOTBED_TEMP), device->heatBedCurrentTemp, device->heatBedTargetTemp);
    foldProgress(*device, notice(MQTT_CMD_PRINT_PROGRESS));
    takeValue(notice(MQTT_CMD_PRINT_SPEED), device->speed);
    // Unlike the other fields, this one does not outlast a fold: without a new value it ends as 0
    // instead of repeating an old result.
    device->printCtrlResult = 0;
    takeValue(notice(MQTT_CMD_PRINT_CONTROL), device->printCtrlResult);

    foldSelfCheck(notice(MQTT_CMD_SELF_CHECK));
    // The dialog may have been open for a long time, and the device may have left the list
    // meanwhile.
    if (!stillListed())
        return;

    foldOnline(*device, notice(MQTT_CMD_ONLINE_NOTICE));
    if (notices.contains(MQTT_CMD_GCODE_INFO))
        foldGcodeInfo(*device, notice(MQTT_CMD_GCODE_INFO));
    // foldGcodeInfo and foldFileList both emit signals, whose receivers can change the list or
    // delete this object, hence a test after each. A false from foldFileList holds back the update
    // signal, though the fields above are already folded.
    if (alive && foldFileList(*device, notice(MQTT_CMD_FILE_LIST)) && stillListed())
        emit updateDeviceObjectSignal(device);
}

void LoginApi::foldSelfCheck(const QVariantMap &notice)
{
    int seconds = 0;
    // Without a pending check the notice is ignored. With one, the flag waits for a notice that
    // has remainTime.
    if (!selfCheckPending || !take(notice, QStringLiteral("remainTime"), seconds))
        return;
    // Cleared before the dialog opens, or a fold that runs while it is open would open a second
    // one.
    selfCheckPending = false;

    auto *dialog = new control::TimerMessageDialog(QObject::tr("Notice"),
                                                   QObject::tr("Running diagnostics Estimated time remaining: "),
                                                   seconds, control::MessageDialog::Close, nullptr);
    runModal(dialog, this);
}

void LoginApi::foldGcodeInfo(DeviceObject &device, const QVariantMap &notice)
{
    qDebug() << "GCode info: " << notice;
    take(notice, QStringLiteral("gCodeFile"), device.printFile);
    take(notice, QStringLiteral("fileName"), device.fileName);

    const QVariantMap file = notice.value(QStringLiteral("fileInfo")).toMap();
    if (take(file, QStringLiteral("speed"), device.speed))
        emit overspeedSignal(device.sn, device.speed);
    // These targets replace the ones that foldTemperature set earlier in the same fold.
    take(file, QStringLiteral("panel"), device.heatBedTargetTemp);
    take(file, QStringLiteral("nozzel"), device.nozzleTargetTemp);
    take(file, QStringLiteral("leftTime"), device.leftTime);
    foldModel(device, file);
}

bool LoginApi::foldFileList(DeviceObject &device, const QVariantMap &notice)
{
    const auto list = notice.constFind(QStringLiteral("fileLists"));
    // No list came, but other fields may have changed, so the update is still announced.
    if (list == notice.constEnd())
        return true;

    const QJsonDocument document = QJsonDocument::fromJson(list->toByteArray());
    if (!document.isArray()) {
        // A reply that is no array ends the query, so the storage asked for is kept aside for the
        // test below.
        const int asked = std::exchange(fileListQueryType, NoStorage);
        if (document.isObject())
            return false;
        // After a query for InternalStorage, a reply of 8 sets the flag and asks for the remaining
        // time. The same reply with no query open clears it.
        selfCheckPending = (asked == InternalStorage || asked == UsbStorage)
                           && notice.value(QStringLiteral("reply")).toInt() == replyWhileSelfChecking;
        if (selfCheckPending) {
            qDebug() << "device self checking...";
            emit querySelfCheckTimeSignal(device.sn);
        }
        return false;
    }

    const QString firstPath = document[0][QLatin1String("path")].toString();
    // The query and the path must agree, so a list of internal files that arrives during a USB
    // query is not stored as the USB list.
    if (fileListQueryType == InternalStorage && firstPath.contains(QLatin1String(internalStorageMarker))) {
        device.deviceLocalFileList = *list;
        emit queryDeviceFileListFeedBackSignal(device.sn, InternalStorage);
    } else if (fileListQueryType == UsbStorage && firstPath.contains(QLatin1String(usbStorageMarker))) {
        device.deviceUsbFileList = *list;
        emit queryDeviceFileListFeedBackSignal(device.sn, UsbStorage);
    }
    return true;
}
