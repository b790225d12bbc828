#pragma once

#include <QString>

/// The topics of a printer, by its serial number.
namespace MqttTopics {

// To the printer.
QString device(const QString &sn);
QString command(const QString &sn);
QString query(const QString &sn);

// From the printer.
QString notice(const QString &sn);
QString commandReply(const QString &sn);
QString queryReply(const QString &sn);

QString serialNumber(const QString &topic);

/// The serial number in ".../fdm/<serial>/notice"; empty for any other topic.
QString olderSerialNumber(const QString &topic);

} // namespace MqttTopics
