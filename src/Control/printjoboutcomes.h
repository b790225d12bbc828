#pragma once

#include "Common/noticeid.h"
#include "Mqtt/mqtttypes.h"

#include <QString>

#include <optional>

/// What the print-job panel makes of a printer's alerts and answers, and of a transfer's result.
namespace PrintJob {

/// None for a code that is not known.
std::optional<NoticeId> noticeOfAlert(mqtt_marlin_alert_event_e alert);

enum class Answer { Accepted, LevelFirst, Failed, Unknown };

/// Reads a printer's answer to a print-control command.
Answer answerOf(int printCtrlResult);

enum class Transfer {
    Delivered,
    AwaitsLevelling, ///< the offer to level speaks for it
    Failed,          ///< the user is to be told
    GivenUp,         ///< it failed after its dialog had been closed, which is no news
};

struct TransferOutcome
{
    Transfer kind;
    const char *logLine;
};

TransferOutcome outcomeOfTransfer(const QString &result, bool dialogWasOpen, bool needsLevelling);

/// A printer unpacks a file before it starts, and reports no progress meanwhile.
struct UnpackEstimate
{
    qint64 mebibytes = 0;
    float seconds = 0;
    bool worthShowing = false;
};

UnpackEstimate estimateUnpacking(qint64 fileSize);

} // namespace PrintJob
