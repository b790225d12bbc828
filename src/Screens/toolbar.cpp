/*
 * Lines up tool buttons, separators and stretches in one horizontal layout. Buttons for actions
 * and for menus both come from addButton(), which sets their look and font. An action's button
 * then follows its action, while a menu's button holds a copy of the menu's icon and title.
 * Because of that copy, a language change has to run retranslateUi(), which finds the buttons
 * among the bar's direct children.
 */
#include "Screens/toolbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace control {

namespace {

constexpr QMargins rowMargins(24, 4, 24, 4);
constexpr int rowSpacing = 10;
constexpr QColor barColour(52, 53, 57);
constexpr QSize actionIconSize(28, 28);
constexpr QSize menuIconSize(24, 24);
constexpr QMargins actionMargins(0, 0, 0, 2);
constexpr int fontReduction = 2;
constexpr int separatorWidth = 10;
constexpr int stretchFactor = 2;

} // namespace

ToolBar::ToolBar(QWidget *parent)
    : BubbleWidget(parent, Qt::NoArrow)
    , m_row(new QHBoxLayout(this))
{
    m_row->setAlignment(Qt::AlignLeft);
    m_row->setSpacing(rowSpacing);
    m_row->setContentsMargins(rowMargins);
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_NoSystemBackground);
    setBackgroundColor(barColour);
    setRadius(0);
}

QToolButton *ToolBar::addButton(const QSize &iconSize, Qt::Alignment alignment)
{
    auto *button = new QToolButton(this);
    button->setIconSize(iconSize);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // A font that is sized in points has no pixel size to reduce.
    QFont smaller = font();
    // A size of 14 becomes 12. A size of 2 or less is left alone, as a pixel size must stay above
    // zero.
    if (smaller.pixelSize() > fontReduction)
        smaller.setPixelSize(smaller.pixelSize() - fontReduction);
    button->setFont(smaller);

    m_row->addWidget(button, 0, alignment);
    return button;
}

void ToolBar::addActionToToolBar(QAction *action)
{
    addAction(action, {});
}

// This name hides QWidget::addAction(), so the action is attached to the button and not to the
// bar's own list of actions. Its owner stays the same.
void ToolBar::addAction(QAction *action, Qt::Alignment alignment)
{
    QToolButton *button = addButton(actionIconSize, alignment);
    button->setDefaultAction(action);
    button->setContentsMargins(actionMargins);
    m_actionButtons.insert(action, button);
    connect(action, &QObject::destroyed, this, &ToolBar::deleteButton);
}

void ToolBar::addMenuToToolBar(QMenu *menu, Qt::Alignment alignment)
{
    QToolButton *button = addButton(menuIconSize, alignment);
    button->setIcon(menu->icon());
    button->setText(menu->title());
    // The menu opens as soon as the button is pressed, with no action of the button's own.
    button->setPopupMode(QToolButton::InstantPopup);
    // setMenu() does not take ownership, so the menu must be kept alive elsewhere.
    button->setMenu(menu);
    button->setArrowType(Qt::NoArrow);
}

void ToolBar::addSeparatorToToolBar()
{
    auto *separator = new QLabel(this);
    separator->setFixedWidth(separatorWidth);
    separator->setPixmap(QPixmap(":/images/icon/line.png"));
    m_row->addWidget(separator);
}

void ToolBar::addStruct()
{
    // All stretches have the same factor, so two of them share the spare width equally.
    m_row->addStretch(stretchFactor);
}

void ToolBar::setAlignment(Qt::Alignment alignment)
{
    m_row->setAlignment(alignment);
}

void ToolBar::retranslateUi()
{
    for (QToolButton *button : findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        // A button without a menu is passed over, since its text comes from its default action.
        if (button->menu())
            button->setText(button->menu()->title());
    }
}

void ToolBar::deleteButton()
{
    // A destroyed action leaves its button in place.
}

void ToolBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    BubbleWidget::changeEvent(event);
}

} // namespace control
