/*
 * Turns a toolpath's segments into a flat, shaded line drawing. Loading and resizing only discard
 * the cached pixmap; the next paint event draws it again, and later ones just copy it. Drawing
 * projects the segments to two dimensions, fits them into the widget inside a margin and colours
 * them by direction.
 */
#include "sandbox/slicer/toolpathview.h"

#include <QFileInfo>
#include <QPainter>

namespace Sandbox {

namespace {

constexpr int margin = 48;

QPointF project(const QVector3D &point)
{
    constexpr double sine = 0.42;
    constexpr double cosine = 0.91;
    // Both terms are negative because y grows downwards on screen: a point 10 higher lands 9.1
    // further up.
    return {point.x(), -point.y() * sine - point.z() * cosine};
}

QTransform fit(const Toolpath &toolpath, const QRectF &area)
{
    QPolygonF points;
    for (const Toolpath::Segment &segment : toolpath.segments)
        points << project(segment.from) << project(segment.to);
    // The extra unit on each side keeps both sizes above zero, so an empty toolpath or a straight
    // line does not divide by zero below.
    const QRectF bounds = points.boundingRect().adjusted(-1, -1, 1, 1);
    const double scale = qMin(area.width() / bounds.width(), area.height() / bounds.height());
    // The steps reach a point in reverse order: centre the bounds on the origin, scale, then move
    // to the middle of the area.
    return QTransform::fromTranslate(area.center().x(), area.center().y())
        .scale(scale, scale)
        .translate(-bounds.center().x(), -bounds.center().y());
}

// A wall is lit by the way that it faces, which is enough to show a shape.
QColor shade(const Toolpath::Segment &segment)
{
    const QVector3D lit = QVector3D(0.8F, -0.6F, 0);
    const float facing = QVector3D::dotProduct((segment.to - segment.from).normalized(), lit);
    // Neither vector is longer than 1, so the brightness stays between 0.20 and 0.92. A move along
    // +x faces by 0.8 and gets 0.848.
    return QColor::fromHsvF(0.375, 0.58, 0.56 + 0.36 * facing);
}

} // namespace

ToolpathView::ToolpathView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool ToolpathView::load(const QString &path)
{
    QFile file(path);
    m_toolpath = file.open(QIODevice::ReadOnly) ? Toolpath::read(file) : Toolpath();
    m_fileName = QFileInfo(path).fileName();
    m_drawing = {};
    update();
    return !m_toolpath.segments.isEmpty();
}

void ToolpathView::paintEvent(QPaintEvent *)
{
    if (m_drawing.isNull())
        m_drawing = draw();
    QPainter(this).drawPixmap(0, 0, m_drawing);
}

void ToolpathView::resizeEvent(QResizeEvent *)
{
    m_drawing = {};
}

QPixmap ToolpathView::draw() const
{
    QPixmap drawing(size());
    drawing.fill(QColor(0x24, 0x25, 0x29));

    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform transform = fit(m_toolpath, rect().adjusted(margin, margin, -margin, -margin));
    for (const Toolpath::Segment &segment : m_toolpath.segments) {
        painter.setPen(QPen(shade(segment), 2));
        painter.drawLine(transform.map(project(segment.from)), transform.map(project(segment.to)));
    }

    painter.setPen(QColor(0xA3, 0xA3, 0xA4));
    painter.drawText(rect().adjusted(16, 12, -16, -12), Qt::AlignLeft | Qt::AlignTop, m_fileName);
    return drawing;
}

} // namespace Sandbox
