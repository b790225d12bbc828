#include "Control/elidedlabel.h"

#include <QEvent>

ElidedLabel::ElidedLabel(int textWidth, QWidget *parent)
    : QLabel(parent)
    , m_textWidth(textWidth)
{
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString &text)
{
    if (text == m_fullText)
        return;
    m_fullText = text;
    elide();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    // The style sheet's font arrives only when the label is first shown.
    if (event->type() == QEvent::FontChange)
        elide();
    QLabel::changeEvent(event);
}

void ElidedLabel::elide()
{
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, m_textWidth));
}
