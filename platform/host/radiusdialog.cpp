/*
 * Replaces the system frame with a rounded rectangle painted in paintEvent(), which the colour and
 * radius setters trigger again.
 */
#include "host/radiusdialog.h"

#include <QPainter>

RadiusDialog::RadiusDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Lets whatever is behind the window show through outside the rounded corners.
    setAttribute(Qt::WA_TranslucentBackground);
}

void RadiusDialog::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void RadiusDialog::setRadius(int radius)
{
    m_radius = radius;
    update();
}

void RadiusDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without an outline the dialog would merge with the dark window behind it.
    painter.setPen(m_backgroundColor.lighter(165));
    painter.setBrush(m_backgroundColor);
    // The half-pixel inset keeps the one-pixel outline inside the widget: a width of 200 runs from
    // 0.5 to 199.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}
