#pragma once

#include <QPixmap>

/// The picture in a Base64 data URL, as the cloud sends a captcha. Null if the text holds none.
QPixmap captchaPicture(const QString &dataUrl);
