#pragma once

#include <QWidget>

#include <optional>

class QLabel;

/// A dialog's title bar: the title and a close button. Dragging it moves the window.
class TitleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TitleWidget(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setBackgroundColor(const QColor &color);

signals:
    void closeCurrentWidget();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *const m_titleLabel;
    QColor m_backgroundColor{0x3A, 0x3B, 0x3F};
    std::optional<QPoint> m_grabOffset; ///< from the window's corner to the pointer, during a drag
};
