/*
 * Paints a rounded panel with an arrow that sticks out on one side. roomFor sets aside the arrow's
 * length within the widget, both for the contents margins and for the body in paintEvent, and the
 * two have to agree to keep the contents inside the body. setArrowType changes both, while
 * setLayoutMargins alone moves only the contents.
 */
#include "host/bubblewidget.h"

#include <QPainter>
#include <QPainterPath>

namespace control {

namespace {

constexpr int arrowLength = 8;

// An arrow pointing up gives 8 at the top and 0 elsewhere; NoArrow gives 0 on each side.
QMargins roomFor(Qt::ArrowType arrow)
{
    const auto at = [arrow](Qt::ArrowType side) { return arrow == side ? arrowLength : 0; };
    return {at(Qt::LeftArrow), at(Qt::UpArrow), at(Qt::RightArrow), at(Qt::DownArrow)};
}

QPointF arrowBase(Qt::ArrowType arrow, const QRectF &body)
{
    switch (arrow) {
    case Qt::LeftArrow:
        return {body.left(), body.center().y()};
    case Qt::RightArrow:
        return {body.right(), body.center().y()};
    case Qt::UpArrow:
        return {body.center().x(), body.top()};
    // This is the down arrow; paintEvent does not ask for a base without an arrow.
    default:
        return {body.center().x(), body.bottom()};
    }
}

} // namespace

BubbleWidget::BubbleWidget(QWidget *parent, Qt::ArrowType arrowType)
    : QWidget(parent)
    , m_arrowType(arrowType)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setLayoutMargins(arrowType);
}

void BubbleWidget::setArrowType(Qt::ArrowType arrowType)
{
    m_arrowType = arrowType;
    setLayoutMargins(arrowType);
    update();
}

void BubbleWidget::setLayoutMargins(Qt::ArrowType arrowType)
{
    setContentsMargins(roomFor(arrowType));
}

void BubbleWidget::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void BubbleWidget::setRadius(double radius)
{
    m_radius = radius;
    setLayoutMargins(m_arrowType);
    update();
}

void BubbleWidget::paintEvent(QPaintEvent *)
{
    const QRectF body = rect() - roomFor(m_arrowType);
    QPainterPath shape;
    shape.addRoundedRect(body, m_radius, m_radius);

    if (m_arrowType != Qt::NoArrow) {
        // A diamond on the edge; its inner half disappears in the body.
        const QPolygonF diamond({{-arrowLength, 0}, {0, -arrowLength}, {arrowLength, 0}, {0, arrowLength}});
        QPainterPath arrow;
        arrow.addPolygon(diamond.translated(arrowBase(m_arrowType, body)));
        // Merged into one outline, because the path's odd-even filling would leave a hole where
        // the two overlap.
        shape = shape.united(arrow);
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, m_backgroundColor);
}

} // namespace control
