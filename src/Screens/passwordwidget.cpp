/*
 * Builds its parts inside one frame, which an outer layout without margins keeps at the widget's
 * full size; Qt's parent objects own everything, so no pointers are kept.
 */
#include "Screens/passwordwidget.h"

#include <QFrame>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

PasswordWidget::PasswordWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *frame = new QFrame(this);

    auto *eye = new QToolButton(frame);
    eye->setIcon(QIcon(":/images/fdm_hidden_icon_s.png"));

    auto *column = new QVBoxLayout(frame);
    column->addWidget(new QLineEdit(frame));
    column->addWidget(eye);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}
