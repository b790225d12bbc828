#include "host/progressbar.h"

#include <QPainter>

namespace {

constexpr int complete = 100;
constexpr int preferredDiameter = 110;
constexpr double thicknessPerDiameter = 0.07;

// QPainter counts in sixteenths of a degree, anticlockwise from three o'clock.
constexpr int fullCircle = 360 * 16;
constexpr int twelveOClock = 90 * 16;

} // namespace

ProgressBar::ProgressBar(QWidget *parent)
    : QWidget(parent)
{
}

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
    QRectF ring(0, 0, diameter - thickness - 2, diameter - thickness - 2);
    ring.moveCenter(QRectF(rect()).center());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_backgroundColor);
    painter.setPen(QPen(m_uncheckedColor, thickness));
    painter.drawEllipse(ring);

    painter.setPen(QPen(m_checkedColor, thickness, Qt::SolidLine, Qt::RoundCap));
    if (m_value > 0)
        painter.drawArc(ring, twelveOClock, -fullCircle * m_value / complete);

    QFont valueFont = font();
    valueFont.setPointSize(m_valuePointSize);
    painter.setFont(valueFont);
    painter.setPen(m_textColor);
    painter.drawText(ring, Qt::AlignCenter, QString::number(m_value) + '%');
}
