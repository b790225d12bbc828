/*
 * Collects what Qt knows about the computer into a SystemInfo, and prints a similar list for
 * debugging. The time zone passes through timeZoneText() on its way in, while countryCode and
 * currentLanguage stay empty here.
 */
#include "Network/systeminfo.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>
#include <QOperatingSystemVersion>
#include <QTimeZone>

SystemInfo gatherSystemInfo()
{
    SystemInfo info;
    info.machineHostName = QSysInfo::machineHostName();
    info.prettyProductName = QSysInfo::prettyProductName();
    info.productType = QSysInfo::productType();
    info.productVersion = QSysInfo::productVersion();
    info.currentCpuArchitecture = QSysInfo::currentCpuArchitecture();
    // Going through constData() ends the text at the first zero byte. An id that the system cannot
    // supply becomes an empty text.
    info.machineUniqueId = QString::fromUtf8(QSysInfo::machineUniqueId().constData());
    info.currentCountry = QLocale::countryToString(QLocale::system().country());
    info.timeZone = timeZoneText(QDateTime::currentDateTime().timeZone().comment());
    return info;
}

void printPlatform()
{
    qDebug() << "currentDateTimeUtc: " << QDateTime::currentDateTimeUtc();
    qDebug() << "macVersion: " << QOperatingSystemVersion::current().majorVersion();
    qDebug() << "buildAbi: " << QSysInfo::buildAbi();
    qDebug() << "buildCpuArchitecture: " << QSysInfo::buildCpuArchitecture();
    qDebug() << "currentCpuArchitecture: " << QSysInfo::currentCpuArchitecture();
    qDebug() << "kernelType: " << QSysInfo::kernelType();
    qDebug() << "kernelVersion: " << QSysInfo::kernelVersion();
    qDebug() << "machineHostName: " << QSysInfo::machineHostName();
    qDebug() << "prettyProductName: " << QSysInfo::prettyProductName();
    qDebug() << "productType: " << QSysInfo::productType();
    qDebug() << "productVersion: " << QSysInfo::productVersion();
    qDebug() << "machineUniqueId: " << QSysInfo::machineUniqueId();
    qDebug() << "bootUniqueId: " << QSysInfo::bootUniqueId();
}

QString timeZoneText(const QString &comment)
{
    // For "(UTC+08:00) Beijing" start is 1 and the closing parenthesis is at 10, so nine
    // characters remain: "UTC+08:00". Without parentheses both searches give -1, and mid(0, -1)
    // returns the whole text.
    const int start = comment.indexOf('(') + 1;
    return comment.mid(start, comment.indexOf(')') - start);
}
