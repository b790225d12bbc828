#pragma once

#include <QJsonArray>
#include <QJsonObject>

class LoginApi;

/// What the print-job panel says to a printer, and how often it may.
namespace PrintJob {

/// The "value" of a print-control command.
enum Action : int { StartAction = 1, PauseAction = 2, ResumeAction = 3, StopAction = 4, ReprintAction = 5 };

/// The "printMode" that printers expect in every print-control command. It is not a PrintMode.
constexpr int commandPrintMode = 1;

/// The highest targets that printers accept, in degrees.
constexpr int nozzleLimit = 260;
constexpr int heatBedLimit = 100;

/// The least time between two print-control commands to one printer, in seconds.
constexpr int commandInterval = 3;

QJsonObject controlCommand(const LoginApi &account, int action, int printMode, const QString &filePath);
QJsonObject startLevellingCommand();
QJsonObject stopLevellingCommand(const LoginApi &account);
QJsonObject gcodeInfoQuery(const LoginApi &account, const QString &filePath);

/// Takes whole degrees.
QJsonArray temperatureCommands(const LoginApi &account, int nozzle, int heatBed);

/// Spaces out the starts of transfers. Each refusal lengthens the wait, but a user who insists gets through.
class StartLimit
{
public:
    bool admits(qint64 secondsSinceLastStart);

private:
    int m_refusals = 0;
};

} // namespace PrintJob
