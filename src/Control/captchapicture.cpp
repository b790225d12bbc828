/*
 * Decodes the Base64 text after a data URL's first comma.
 */
#include "Control/captchapicture.h"

QPixmap captchaPicture(const QString &dataUrl)
{
    QPixmap picture;
    picture.loadFromData(QByteArray::fromBase64(dataUrl.section(',', 1).toLatin1()));
    return picture;
}
