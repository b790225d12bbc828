/*
 * Paints a percentage as a ring with text in the middle. The setters store through change(), which
 * asks for a repaint, and paintEvent() works the whole picture out again from the members and the
 * current size. Painting order matters: the full ring first, the arc over it, the text last.
 */
#include "host/progressbar.h"

#include <QPainter>

namespace {

constexpr int complete = 100;
constexpr int preferredDiameter = 110;
constexpr double thicknessPerDiameter = 0.07;
constexpr double textWidthPerDiameter = 0.68;

// QPainter counts in sixteenths of a degree, anticlockwise from three o'clock.
constexpr int fullCircle = 360 * 16;
constexpr int twelveOClock = 90 * 16;

// No larger than lets the widest value fit, so that the digits keep one size as they count up.
QFont fittedFont(QFont font, int pointSize, double width)
{
    font.setPointSize(pointSize);
    const double needed = QFontMetricsF(font).horizontalAdvance("100%");
    // Width grows in proportion to point size: if the text needs 100 at 16 points and 75 is
    // available, the result is 12 points. A width of zero is left out, since a font size must be
    // above zero.
    if (needed > width && width > 0)
        font.setPointSizeF(pointSize * width / needed);
    return font;
}

} // namespace

ProgressBar::ProgressBar(QWidget *parent)
    : QWidget(parent)
{
}

// Defined here and not in the header, so that calls have to stay in this source file. An equal
// value returns early and costs no repaint.
template <typename T>
void ProgressBar::change(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    update();
}

void ProgressBar::setValue(int value)
{
    // Clamped before the comparison, so going from 100 to 150 repaints nothing.
    change(m_value, qBound(0, value, complete));
}

void ProgressBar::setBackgroundColor(const QColor &color)
{
    change(m_backgroundColor, color);
}

void ProgressBar::setProgressCheckedColor(const QColor &color)
{
    change(m_checkedColor, color);
}

void ProgressBar::setProgressUncheckedColor(const QColor &color)
{
    change(m_uncheckedColor, color);
}

void ProgressBar::setProgressValueTextColor(const QColor &color)
{
    change(m_textColor, color);
}

void ProgressBar::setValuePointSize(int pointSize)
{
    change(m_valuePointSize, pointSize);
}

QSize ProgressBar::sizeHint() const
{
    return {preferredDiameter, preferredDiameter};
}

void ProgressBar::paintEvent(QPaintEvent *)
{
    const double diameter = qMin(width(), height());
    const double thickness = diameter * thicknessPerDiameter;
    // The pen straddles the outline. At a diameter of 110 it is 7.7 thick and the ring 100.3, so
    // the paint spans 108 and leaves one pixel on either side.
    QRectF ring(0, 0, diameter - thickness - 2, diameter - thickness - 2);
    ring.moveCenter(QRectF(rect()).center());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_backgroundColor);
    painter.setPen(QPen(m_uncheckedColor, thickness));
    painter.drawEllipse(ring);

    // A negative span runs clockwise: 25 percent gives -5760 * 25 / 100 = -1440, a quarter turn.
    // At 0 the arc is skipped, so that its round caps leave no dot.
    painter.setPen(QPen(m_checkedColor, thickness, Qt::SolidLine, Qt::RoundCap));
    if (m_value > 0)
        painter.drawArc(ring, twelveOClock, -fullCircle * m_value / complete);

    painter.setFont(fittedFont(font(), m_valuePointSize, diameter * textWidthPerDiameter));
    painter.setPen(m_textColor);
    painter.drawText(ring, Qt::AlignCenter, QString::number(m_value) + '%');
}
