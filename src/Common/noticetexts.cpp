/*
 * Maps notice ids to translated texts by way of one constant table. The table holds the
 * untranslated English, and noticeText() translates at each call, so a change of language takes
 * effect without rebuilding anything. noticeIds() walks the same table, so a new row reaches both
 * functions.
 */
#include "Common/noticetexts.h"

#include <QObject>

namespace {

struct Notice
{
    NoticeId id;
    const char *text;
};

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the literal as it is.
// The context must stay "QObject" to match QObject::tr() below, and the English is the lookup key,
// so changing even a space in it loses the existing translations. Keep the rows sorted by id,
// because noticeIds() returns them in table order.
constexpr Notice notices[] = {
    {NOTICE_PRINT_FAILED, QT_TRANSLATE_NOOP("QObject", "Printing failed. Check and try again. ")},
    {NOTICE_PRINTER_ERROR, QT_TRANSLATE_NOOP("QObject", "Printer error. Printing has stopped.")},
    {NOTICE_NOZZLE_HEATING_FAILURE, QT_TRANSLATE_NOOP("QObject", "Nozzle heating failure. Printing has stopped.")},
    {NOTICE_HEATBED_HEATING_FAILURE, QT_TRANSLATE_NOOP("QObject", "Heatbed failed to heat. Printing has stopped.")},
    {NOTICE_AUTO_LEVEL_ERROR, QT_TRANSLATE_NOOP("QObject", "Auto-Level Error")},
    {NOTICE_FILAMENT_INTERRUPTED,
     QT_TRANSLATE_NOOP("QObject",
                       "Filament transfer interrupted, printing has paused. Resume printing after checking.")},
    {NOTICE_AI_ERROR_DETECTED, QT_TRANSLATE_NOOP("QObject", "An error has been detected. Check your printer.")},
    {NOTICE_DEVICE_ERROR_DETECTED,
     QT_TRANSLATE_NOOP("QObject", "An error has been detected, please check the device.")},
    {NOTICE_NOZZLE_OVER_LIMIT,
     QT_TRANSLATE_NOOP("QObject", "The nozzle temperature has exceeded the printer's upper limit. If you continue, "
                                  "the nozzle will cool to match your printer.")},
    {NOTICE_HEATBED_OVER_LIMIT,
     QT_TRANSLATE_NOOP("QObject", "The heatbed temperature has exceeded the printer's upper limit. If you continue, "
                                  "the heatbed temperature will cool to match your printer.")},
    {NOTICE_CONNECTION_TIMEOUT,
     QT_TRANSLATE_NOOP("QObject", "Connection timeout. Try again or contact us for support.")},
    {NOTICE_POWER_OFF, QT_TRANSLATE_NOOP("QObject", "Power off the printer. An error could cause abnormally high "
                                                    "temperatures. Contact the Support Team for help.")},
    {NOTICE_NO_NETWORK, QT_TRANSLATE_NOOP("QObject", "No network detected. Please check.")},
    {NOTICE_UNKNOWN_NETWORK_ERROR,
     QT_TRANSLATE_NOOP("QObject", "Unknown network error, please check if your computer's network is connected.")},
};

} // namespace

QString noticeText(NoticeId id)
{
    for (const Notice &notice : notices) {
        // The first match wins, so a second row with the same id would never be shown.
        if (notice.id == id)
            return QObject::tr(notice.text);
    }
    return {};
}

QVector<NoticeId> noticeIds()
{
    QVector<NoticeId> ids;
    for (const Notice &notice : notices)
        ids.append(notice.id);
    return ids;
}
