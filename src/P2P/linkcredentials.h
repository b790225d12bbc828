#pragma once

#include "Http/replymap.h"

/// The member of a printer-list entry that holds the link library's init string.
constexpr char liveInitStringKey[] = "app_conn";
constexpr char earlierInitStringKey[] = "p2p_conn";

/// What it takes to reach one printer. Apart from the serial, none of it may be logged.
struct LinkCredentials
{
    /// Names the printer. What was held for another one is dropped, so that no file can go there by mistake.
    void setSerial(const QString &serial);

    /// Takes the named printer's credentials from the cloud's replies. What they lack stays empty.
    void pick(const Replies &replies, const char *initStringKey);

    QString sn;
    QString did; ///< the printer's id, with ":" and its transfer key if one was found
    QString initString;
    QString license;
    QString dsk; ///< the transfer key
    QString userId;
};
