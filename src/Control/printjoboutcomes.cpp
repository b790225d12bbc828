/*
 * Translates what a printer or a transfer reports into the panel's own terms: alerts into notices,
 * numeric answers into an Answer, and result strings into an outcome with its log line. It also
 * estimates how long unpacking takes. The functions keep no state and show nothing themselves.
 */
#include "Control/printjoboutcomes.h"

#include "Common/transferresult.h"

namespace PrintJob {

namespace {

struct FirmwareAlert
{
    mqtt_marlin_alert_event_e code;
    NoticeId notice;
};

// Several codes may share a notice. A code without a row gives no notice at all, so a new one has
// to be added here to be seen.
constexpr FirmwareAlert firmwareAlerts[] = {
    {MQTT_MARLIN_ALERT_PRINTER_ERROR_1, NOTICE_PRINTER_ERROR},
    {MQTT_MARLIN_ALERT_PRINTER_ERROR_2, NOTICE_PRINTER_ERROR},
    {MQTT_MARLIN_ALERT_NOZZLE_HEATING, NOTICE_NOZZLE_HEATING_FAILURE},
    {MQTT_MARLIN_ALERT_HEATBED_HEATING, NOTICE_HEATBED_HEATING_FAILURE},
    {MQTT_MARLIN_ALERT_GCODE_PROCESS, NOTICE_PRINTER_ERROR},
    {MQTT_MARLIN_ALERT_FILAMENT_1, NOTICE_FILAMENT_INTERRUPTED},
    {MQTT_MARLIN_ALERT_FILAMENT_2, NOTICE_FILAMENT_INTERRUPTED},
    {MQTT_MARLIN_ALERT_AUTO_LEVEL, NOTICE_AUTO_LEVEL_ERROR},
    {MQTT_MARLIN_ALERT_CHECK_DEVICE_1, NOTICE_DEVICE_ERROR_DETECTED},
    {MQTT_MARLIN_ALERT_CHECK_DEVICE_2, NOTICE_DEVICE_ERROR_DETECTED},
    {MQTT_MARLIN_ALERT_CHECK_DEVICE_3, NOTICE_DEVICE_ERROR_DETECTED},
    {MQTT_MARLIN_ALERT_CHECK_DEVICE_4, NOTICE_DEVICE_ERROR_DETECTED},
    {MQTT_MARLIN_ALERT_POWER_OFF, NOTICE_POWER_OFF},
};

/// By the number that the printer answers with.
constexpr Answer answers[] = {Answer::Accepted, Answer::Failed, Answer::LevelFirst,
                              Answer::Failed,   Answer::Failed, Answer::Failed};

constexpr TransferOutcome delivered = {Transfer::Delivered, "P2P File Transfer Success!"};
constexpr TransferOutcome awaitsLevelling = {Transfer::AwaitsLevelling,
                                             "Failed to start the print mission, need level. "};
constexpr TransferOutcome failed = {Transfer::Failed, "Failed to start the print mission, please try again. "};
constexpr TransferOutcome failedOtherwise = {Transfer::Failed, "Printing failed. Other errors. "};
// Logs the same line as failedOtherwise, and differs only in its kind.
constexpr TransferOutcome givenUp = {Transfer::GivenUp, failedOtherwise.logLine};

} // namespace

std::optional<NoticeId> noticeOfAlert(mqtt_marlin_alert_event_e alert)
{
    for (const FirmwareAlert &row : firmwareAlerts) {
        if (row.code == alert)
            return row.notice;
    }
    return std::nullopt;
}

Answer answerOf(int printCtrlResult)
{
    // Tested before the table is read, so -1 or 6 gives Unknown instead of an access outside the
    // array. Within it, 0 is Accepted, 2 is LevelFirst and the rest are Failed.
    const bool known = printCtrlResult >= 0 && printCtrlResult < static_cast<int>(std::size(answers));
    return known ? answers[printCtrlResult] : Answer::Unknown;
}

// The order of the tests matters. Success and the need to level count even when the dialog has
// been closed, while any other result then becomes GivenUp. A closed session is read as a need to
// level only if the caller says that the printer needs it.
TransferOutcome outcomeOfTransfer(const QString &result, bool dialogWasOpen, bool needsLevelling)
{
    if (result == TRANSFER_RESULT_OK)
        return delivered;
    if (result == TRANSFER_RESULT_NEED_LEVEL)
        return awaitsLevelling;
    if (!dialogWasOpen)
        return givenUp;
    if (result == TRANSFER_RESULT_SESSION_CLOSED)
        return needsLevelling ? awaitsLevelling : failed;
    return result == TRANSFER_RESULT_FAIL ? failed : failedOtherwise;
}

UnpackEstimate estimateUnpacking(qint64 fileSize)
{
    constexpr qint64 mebibyte = 1 << 20;
    constexpr qint64 bytesPerSecond = 5 * mebibyte;
    constexpr qint64 largestQuickFile = 100 * mebibyte;

    // Integer division drops the remainder: 12 MiB gives 2 seconds, and less than 5 MiB gives 0. A
    // file of exactly 100 MiB is not yet worth showing; one byte more is.
    const qint64 wholeSeconds = fileSize / bytesPerSecond;
    return {fileSize / mebibyte, static_cast<float>(wholeSeconds), fileSize > largestQuickFile};
}

} // namespace PrintJob
