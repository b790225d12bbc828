/*
 * Passes the parent on to QWidget and adds nothing else.
 */
#include "Screens/tabwidget.h"

TabWidget::TabWidget(QWidget *parent)
    : QWidget(parent)
{
}
