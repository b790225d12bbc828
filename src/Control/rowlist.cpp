/*
 * Notes the row that the base class reports during a mouse event, and announces it once the base
 * class has finished.
 */
#include "Control/rowlist.h"

#include "Common/theme.h"

RowList::RowList(QWidget *parent)
    : QListWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setFrameShape(QFrame::NoFrame);
    Theme::slimScrollBars(this);

    const auto noteHit = [this](QListWidgetItem *item) { m_hitItem = item; };
    connect(this, &QListWidget::itemPressed, this, noteHit);
    connect(this, &QListWidget::itemClicked, this, noteHit);
}

void RowList::mousePressEvent(QMouseEvent *event)
{
    // Cleared first, or a press beside the rows would announce the row hit before.
    m_hitItem = nullptr;
    QListWidget::mousePressEvent(event);
    if (m_hitItem)
        emit rowPressed(m_hitItem);
}

void RowList::mouseReleaseEvent(QMouseEvent *event)
{
    m_hitItem = nullptr;
    QListWidget::mouseReleaseEvent(event);
    if (m_hitItem)
        emit rowClicked(m_hitItem);
}
