#pragma once

#include <QDialog>

/// A dialog without a window frame, on a rounded background.
class RadiusDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int defaultRadius = 16;

    explicit RadiusDialog(QWidget *parent = nullptr);

    void setBackgroundColor(const QColor &color);
    void setRadius(int radius);
    int radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backgroundColor{0x2D, 0x2E, 0x33};
    int m_radius = defaultRadius;
};
