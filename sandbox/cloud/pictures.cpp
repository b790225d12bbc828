/*
 * Draws the captcha and avatar as PNG bytes. png() prepares the image, lets the caller's function
 * paint on it and encodes the result.
 */
#include "sandbox/cloud/pictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace Sandbox {

namespace {

constexpr QSize captchaSize(112, 40);
constexpr QSize avatarSize(128, 128);

// A seven-segment display about the origin: top, then clockwise, then the middle bar.
constexpr QLineF segments[] = {
    {-6, -11, 6, -11}, {6, -11, 6, 0}, {6, 0, 6, 11}, {-6, 11, 6, 11}, {-6, 0, -6, 11}, {-6, -11, -6, 0}, {-6, 0, 6, 0},
};
constexpr int litSegments[] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

template <typename Drawing>
QByteArray png(QSize size, const QColor &background, Drawing draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

void drawDigit(QPainter &painter, int digit)
{
    // Bit n lights segments[n]. For digit 1 the mask 0x06 has bits 1 and 2, the two bars on the
    // right. The digit must be 0 to 9, as it indexes the table.
    int lit = litSegments[digit];
    for (const QLineF &segment : segments) {
        if (lit & 1)
            painter.drawLine(segment);
        lit >>= 1;
    }
}

} // namespace

QByteArray captchaPicture(const QString &digits)
{
    constexpr qreal strokeWidth = 3;
    constexpr qreal tilt = 9;
    return png(captchaSize, QColor(0xe8eef5), [&](QPainter &painter) {
        painter.setPen(QPen(QColor(0x24476b), strokeWidth, Qt::SolidLine, Qt::RoundCap));
        // Four digits give 112 / 5 = 22.4, so their centres lie at 22.4, 44.8, 67.2 and 89.6.
        const qreal pitch = qreal(captchaSize.width()) / (digits.size() + 1);
        for (int place = 0; place < digits.size(); ++place) {
            // Without this, each digit's shift and tilt would add to the one before.
            painter.resetTransform();
            painter.translate(pitch * (place + 1), captchaSize.height() / 2.0);
            painter.rotate(place % 2 == 0 ? -tilt : tilt);
            drawDigit(painter, digits.at(place).digitValue());
        }
    });
}

QByteArray avatarPicture()
{
    constexpr QRect head(42, 24, 44, 44);
    // Reaches down to 172 in an image 128 high, so only the upper part of the ellipse shows.
    constexpr QRect shoulders(20, 76, 88, 96);
    return png(avatarSize, QColor(0xe08a3c), [&](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(head);
        painter.drawEllipse(shoulders);
    });
}

} // namespace Sandbox
