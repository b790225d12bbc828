/*
 * Declares a separator that paints itself in one colour, fixed when it is made.
 */
#pragma once

#include <QFrame>

/// A separator, one pixel thick.
class Line : public QFrame
{
    Q_OBJECT

public:
    Line(QWidget *parent, const QString &colour, QFrame::Shape shape = QFrame::HLine);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QColor m_color;
};
