#include "Control/deviceobject.h"

#include <QDebug>

#include <tuple>

namespace {

template <typename Device>
auto displayState(Device &device)
{
    return std::tie(device.station_name, device.station_model, device.sn, device.onlined, device.deviceStatus,
                    device.marlinAlert, device.aiAlert, device.fileName, device.printFile, device.time,
                    device.totalTime, device.progress, device.deviceType, device.speed, device.nozzleCurrentTemp,
                    device.nozzleTargetTemp, device.heatBedCurrentTemp, device.heatBedTargetTemp,
                    device.deviceLocalFileList, device.deviceUsbFileList, device.localFilePages, device.usbFilePages,
                    device.printMode, device.filamentUsed, device.printCtrlResult);
}

} // namespace

DeviceObject::DeviceObject(QObject *parent)
    : QObject(parent)
{
}

DeviceObject &DeviceObject::operator=(const DeviceObject &other)
{
    displayState(*this) = displayState(other);
    return *this;
}

bool DeviceObject::operator==(const DeviceObject &other) const
{
    return displayState(*this) == displayState(other);
}

void DeviceObject::print() const
{
    qDebug() << "station_name: " << station_name;
    qDebug() << "station_model: " << station_model;
    qDebug() << "sn: " << sn;
    qDebug() << "onlined: " << onlined;
    qDebug() << "deviceStatus: " << int(deviceStatus);
    qDebug() << "printFile: " << printFile;
    qDebug() << "time: " << time;
    qDebug() << "totalTime: " << totalTime;
    qDebug() << "speed: " << speed;
    qDebug() << "nozzle: " << nozzleCurrentTemp << ", " << nozzleTargetTemp;
    qDebug() << "heatBed: " << heatBedCurrentTemp << ", " << heatBedTargetTemp;
    qDebug() << "deviceLocalFileList: " << deviceLocalFileList;
    qDebug() << "deviceUsbFileList: " << deviceUsbFileList;
    qDebug() << "filamentUsed: " << filamentUsed;
}
