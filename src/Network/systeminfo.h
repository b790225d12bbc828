#pragma once

#include <QString>

/// Facts about this computer, for the cloud and the printers.
struct SystemInfo
{
    QString currentCpuArchitecture;
    QString machineHostName;
    QString prettyProductName;
    QString productType;
    QString productVersion;
    QString machineUniqueId;
    QString currentCountry;
    QString countryCode;
    QString currentLanguage; ///< two letters, or empty; refreshed for every request
    QString timeZone;
};

/// All that the system itself knows: everything but countryCode and currentLanguage.
SystemInfo gatherSystemInfo();

/// Writes the system's own description to the debug stream.
void printPlatform();

/// The part of a time zone's comment that stands in parentheses, or all of it if there are none.
QString timeZoneText(const QString &comment);
