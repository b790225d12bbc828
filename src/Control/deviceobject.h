#pragma once

#include "Mqtt/mqtttypes.h"

#include <QObject>
#include <QSharedPointer>

/// Where the file of a printer's next or current job comes from.
enum PrintMode : int {
    NoPrintFile = 0,
    HostSlicedFile = 1,     ///< the host has just sliced it
    LocalGcodeFile = 2,     ///< it was opened in the page's preview
    PrinterStorageFile = 3, ///< it is in the printer's own storage, or on its USB stick
    ExternalJob = 4,        ///< the job was started elsewhere
};

/// The values of DeviceObject::deviceType.
enum DeviceType : int { DeviceTypeW3010 = 1, DeviceTypeW3011 = 2 };

/// Which of a printer's file lists is meant.
enum FileStorage : int { NoStorage = -1, UsbStorage = 0, InternalStorage = 1 };

/// One of the user's printers. It belongs to the GUI thread, and LoginApi announces its changes.
class DeviceObject : public QObject
{
    Q_OBJECT

public:
    explicit DeviceObject(QObject *parent = nullptr);
    DeviceObject(const DeviceObject &) = delete;

    /// Assignment and comparison cover only the display state, so that a panel can keep a snapshot and react to
    /// what differs. They leave out station_id, is_command, filamentUnit, modelType, leftTime, saveTime,
    /// autoLevelProgress, aiFlag and the camera's four values.
    DeviceObject &operator=(const DeviceObject &other);
    bool operator==(const DeviceObject &other) const;
    bool operator!=(const DeviceObject &other) const { return !(*this == other); }

    /// Writes the model to the debug stream.
    void print() const;

    QString station_id;
    QString station_name;
    QString station_model;
    QString sn; ///< the serial number, which identifies the printer everywhere
    bool onlined = false;
    bool is_command = false; ///< the user may control the printer
    mqtt_print_event_e deviceStatus = MQTT_PRINT_EVENT_READY;
    mqtt_marlin_alert_event_e marlinAlert = MQTT_MARLIN_ALERT_NONE;
    mqtt_ai_alert_event_e aiAlert = MQTT_AI_ALERT_HANDLED;
    QString fileName;     ///< of a file stored on the printer
    QString printFile;    ///< of the job
    int progress = 0;     ///< hundredths of a percent
    qint64 time = 0;      ///< seconds that the job has run
    qint64 totalTime = 0; ///< seconds
    int deviceType = DeviceTypeW3011;
    int speed = 0; ///< mm/s

    // In hundredths of a degree Celsius.
    int nozzleCurrentTemp = 0;
    int nozzleTargetTemp = 0;
    int heatBedCurrentTemp = 0;
    int heatBedTargetTemp = 0;

    // The last list received, as JSON text, and the pages of a long list that have been collected so far.
    QVariant deviceLocalFileList;
    QVariant deviceUsbFileList;
    QList<QVariant> localFilePages;
    QList<QVariant> usbFilePages;

    int filamentUsed = 0;
    QString filamentUnit = QStringLiteral("mm");
    int aiFlag = 0;
    int modelType = 1;
    int leftTime = 0;    ///< seconds that a file stored on the printer takes
    qint64 saveTime = 0; ///< seconds
    int AIValue = 90;
    int AICameraValue = 1;
    int AIAmbientLight = 4;
    int AIMaterialColor = 60;
    int printCtrlResult = 0;    ///< the answer to the last print command: 0 accepted, 2 levelling advised
    int autoLevelProgress = -1; ///< the levelling step; -1 before the first
    PrintMode printMode = NoPrintFile;
};

using DeviceObjectPtr = QSharedPointer<DeviceObject>;
