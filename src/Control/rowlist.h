#pragma once

#include <QListWidget>

/// A list with the host's slim scroll bars, whose rows may open a modal dialog.
///
/// QListWidget goes on using itself after it has emitted itemPressed() or itemClicked(), which is fatal if it was
/// destroyed while a dialog was open. The two signals here say the same, but as the last act of the mouse event.
class RowList : public QListWidget
{
    Q_OBJECT

public:
    explicit RowList(QWidget *parent = nullptr);

signals:
    void rowPressed(QListWidgetItem *item);
    void rowClicked(QListWidgetItem *item);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QListWidgetItem *m_hitItem = nullptr;
};
