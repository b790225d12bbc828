/*
 * Fixes the thickness to suit the direction, and fills the whole rectangle instead of drawing
 * QFrame's frame.
 */
#include "host/line.h"

#include <QPainter>

Line::Line(QWidget *parent, const QString &colour, QFrame::Shape shape)
    : QFrame(parent)
    , m_color(colour)
{
    setFrameShape(shape);
    if (shape == QFrame::VLine)
        setFixedWidth(1);
    else
        setFixedHeight(1);
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color);
}
