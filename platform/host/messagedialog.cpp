/*
 * Builds a dialog from a title bar, a text and the buttons whose bits are set in a mask. A pressed
 * button ends the dialog with its own code, while the title bar's close signal goes to reject,
 * which answers with a button that declines. makeButtons records the buttons in m_buttons, where
 * reject and setAutoLevelText look up which ones this dialog has.
 */
#include "host/messagedialog.h"

#include "host/dialogparts.h"
#include "host/titlewidget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace control {

namespace {

using DialogParts::Emphasis;

constexpr int margin = 24;
constexpr QSize minimumTextSize(352, 56);

struct ButtonKind
{
    MessageDialog::Button code;
    const char *label;
    Emphasis emphasis;
};

// From left to right: in every set, the button that declines comes first.
constexpr ButtonKind buttonKinds[] = {
    {MessageDialog::No, QT_TRANSLATE_NOOP("control::MessageDialog", "No"), Emphasis::Normal},
    {MessageDialog::Cancel, QT_TRANSLATE_NOOP("control::MessageDialog", "Cancel"), Emphasis::Normal},
    {MessageDialog::Close, QT_TRANSLATE_NOOP("control::MessageDialog", "Close"), Emphasis::Primary},
    {MessageDialog::Yes, QT_TRANSLATE_NOOP("control::MessageDialog", "Yes"), Emphasis::Primary},
    {MessageDialog::Confirm, QT_TRANSLATE_NOOP("control::MessageDialog", "Confirm"), Emphasis::Primary},
};

} // namespace

MessageDialog::MessageDialog(const QString &title, const QString &text, int buttons, QWidget *parent)
    : RadiusDialog(parent)
    , m_textLabel(DialogParts::makeLabel(this))
{
    setWindowTitle(title);
    auto *titleBar = new TitleWidget(this);
    titleBar->setTitle(title);
    connect(titleBar, &TitleWidget::closeCurrentWidget, this, &MessageDialog::reject);

    m_textLabel->setText(text);
    m_textLabel->setMinimumSize(minimumTextSize);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(margin, margin, margin, margin);
    body->setSpacing(margin);
    body->addWidget(m_textLabel);
    body->addLayout(makeButtons(buttons));

    auto *layout = new QVBoxLayout(this);
    // The dialog keeps to its layout's preferred size: it grows with a longer text, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addLayout(body);
}

QLayout *MessageDialog::makeButtons(int buttons)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    for (const ButtonKind &kind : buttonKinds) {
        // The table sets the order and the mask only selects: Yes | No puts No on the left and Yes
        // on the right.
        if (!(buttons & kind.code))
            continue;
        QPushButton *button = DialogParts::makeButton(kind.emphasis, this);
        button->setText(tr(kind.label));
        if (kind.emphasis == Emphasis::Primary) {
            // Enter presses this button. If a mask holds several primary ones, the last in the
            // table ends up with the focus.
            button->setDefault(true);
            button->setFocus();
        }
        connect(button, &QPushButton::clicked, this, [this, code = kind.code] { done(code); });
        m_buttons.insert(kind.code, button);
        row->addWidget(button);
    }
    return row;
}

// Changes only Cancel and Confirm. For a button that the dialog lacks, the lookup gives null and
// its text is ignored.
void MessageDialog::setAutoLevelText(const QString &cancelText, const QString &confirmText)
{
    if (QPushButton *cancel = m_buttons.value(Cancel))
        cancel->setText(cancelText);
    if (QPushButton *confirm = m_buttons.value(Confirm))
        confirm->setText(confirmText);
}

QString MessageDialog::text() const
{
    return m_textLabel->text();
}

void MessageDialog::setText(const QString &text)
{
    m_textLabel->setText(text);
}

// QDialog also calls this for the Escape key. With Yes and No it ends with No; with Confirm alone
// no button declines, and the base class decides.
void MessageDialog::reject()
{
    for (const Button declining : {No, Cancel, Close}) {
        if (m_buttons.contains(declining)) {
            done(declining);
            return;
        }
    }
    RadiusDialog::reject();
}

} // namespace control
