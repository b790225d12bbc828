/*
 * Declares a widget whose look is held entirely in its members: setters change them, and
 * paintEvent() reads them.
 */
#pragma once

#include <QWidget>

/// A ring that fills clockwise, with the percentage in its middle.
class ProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit ProgressBar(QWidget *parent = nullptr);

    // Returns the clamped value, which can differ from the one passed to setValue().
    int value() const { return m_value; }

    void setBackgroundColor(const QColor &color);
    void setProgressCheckedColor(const QColor &color);
    void setProgressUncheckedColor(const QColor &color);
    void setProgressValueTextColor(const QColor &color);
    // An upper limit: the text is drawn smaller when the ring is too narrow for it.
    void setValuePointSize(int pointSize);

    QSize sizeHint() const override;

public slots:
    /// In percent; kept within 0 and 100.
    void setValue(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Stores the value and repaints if it differs from the member.
    template <typename T>
    void change(T &member, const T &value);

    int m_value = 0;
    int m_valuePointSize = 16;
    QColor m_backgroundColor = Qt::transparent;
    QColor m_checkedColor{0x61, 0xD3, 0x7D};
    QColor m_uncheckedColor{0x45, 0x46, 0x4B};
    QColor m_textColor = Qt::white;
};
