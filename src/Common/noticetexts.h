#pragma once

#include "Common/noticeid.h"

#include <QString>
#include <QVector>

/// The text of a notice that has an id, in the current language. Empty for any other number.
QString noticeText(NoticeId id);

/// Every id that has a text, in ascending order.
QVector<NoticeId> noticeIds();
