#pragma once

#include <QWidget>

namespace control {

/// A panel on a rounded background, with an optional arrow on one side.
class BubbleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BubbleWidget(QWidget *parent = nullptr, Qt::ArrowType arrowType = Qt::NoArrow);

    Qt::ArrowType arrowType() const { return m_arrowType; }
    void setArrowType(Qt::ArrowType arrowType);

    /// Keeps the contents clear of an arrow on this side.
    void setLayoutMargins(Qt::ArrowType arrowType);

    void setBackgroundColor(const QColor &color);
    void setRadius(double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::ArrowType m_arrowType;
    QColor m_backgroundColor{0x29, 0x2A, 0x2D};
    double m_radius = 8;
};

} // namespace control
