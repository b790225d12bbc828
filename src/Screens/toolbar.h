#pragma once

#include "host/bubblewidget.h"

#include <QMap>

class QHBoxLayout;
class QMenu;
class QToolButton;

namespace control {

/// A dark row of buttons, each made from an action or a menu, with its text under its icon.
class ToolBar : public BubbleWidget
{
    Q_OBJECT

public:
    explicit ToolBar(QWidget *parent = nullptr);

    void addActionToToolBar(QAction *action);
    void addAction(QAction *action, Qt::Alignment alignment);
    void addMenuToToolBar(QMenu *menu, Qt::Alignment alignment);
    void addSeparatorToToolBar();

    /// Adds a stretch.
    void addStruct();
    void setAlignment(Qt::Alignment alignment);

    /// Gives each menu's button the menu's present title. An action's button follows its action by itself.
    void retranslateUi();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void deleteButton();

private:
    QToolButton *addButton(const QSize &iconSize, Qt::Alignment alignment);

    QHBoxLayout *m_row = nullptr;
    QMap<QAction *, QToolButton *> m_actionButtons;
};

} // namespace control
