#pragma once

#include "Mqtt/mqtttypes.h"

/// The notice store as text, for the log. The whole store is logged after every notice, although only one printer's
/// share of it has changed, so the others' text is kept from the last time.
class NoticeMapText
{
public:
    QString of(const MqttNoticeMap &notices);

private:
    struct Printer
    {
        MqttNoticeMap::mapped_type notices;
        QString text;
    };

    QMap<QString, Printer> m_printers;
};
