#pragma once

#include <QString>

// PNG pictures. They use no fonts, so any thread can draw them, with or without a GUI application.
namespace Sandbox {

QByteArray captchaPicture(const QString &digits);
QByteArray avatarPicture();

} // namespace Sandbox
