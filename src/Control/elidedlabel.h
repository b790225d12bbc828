#pragma once

#include <QLabel>

/// A label for a name from outside: plain text, with an ellipsis in the middle if it is wider than a given width.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    ElidedLabel(int textWidth, QWidget *parent);

    /// Costs nothing if the text is the same as before.
    void setFullText(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void elide();

    const int m_textWidth;
    QString m_fullText;
};
