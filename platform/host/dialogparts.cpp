/*
 * Makes labels and buttons that are already styled, for a dialog to fill with text and place in
 * its layout.
 */
#include "host/dialogparts.h"

#include <QLabel>
#include <QPushButton>

namespace DialogParts {

QLabel *makeLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet("QLabel { color: #FFFFFF; background: transparent; font-size: 14px; }");
    return label;
}

QPushButton *makeButton(Emphasis emphasis, QWidget *parent)
{
    // %1 is the text's colour, %2 the fill and the border, and %3 the fill under the pointer. The
    // border is there even without focus, so that gaining it changes a colour and not the size.
    const QString sheet = "QPushButton { color: %1; background: %2; border: 1px solid %2; border-radius: 4px;"
                          "  font-size: 14px; min-height: 30px; min-width: 96px; padding: 0 12px; outline: none; }"
                          "QPushButton:hover, QPushButton:pressed { background: %3; }"
                          "QPushButton:focus { border-color: #C9F2D3; }";
    auto *button = new QPushButton(parent);
    button->setStyleSheet(emphasis == Emphasis::Primary ? sheet.arg("#14261A", "#61D37D", "#7FE097")
                                                        : sheet.arg("#FFFFFF", "#45464B", "#54565C"));
    return button;
}

} // namespace DialogParts
