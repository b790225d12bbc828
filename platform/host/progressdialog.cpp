/*
 * Stacks a progress ring, a text and a Cancel button in a dialog that can end in two ways. Cancel
 * rejects it, while setValue() passes progress to the ring and accepts the dialog at 100, so the
 * result of exec() tells completion from cancelling.
 */
#include "host/progressdialog.h"

#include "host/dialogparts.h"
#include "host/progressbar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int complete = 100;
constexpr int margin = 24;
constexpr int textWidth = 300;

} // namespace

ProgressDialog::ProgressDialog(QWidget *parent)
    : RadiusDialog(parent)
    , m_progressBar(new ProgressBar(this))
    , m_textLabel(DialogParts::makeLabel(this))
    , m_cancelButton(DialogParts::makeButton(DialogParts::Emphasis::Normal, this))
{
    // A file name cannot be wrapped, so the dialog widens for a long one.
    m_textLabel->setMinimumWidth(textWidth);
    m_cancelButton->setText(tr("Cancel"));
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint, so it follows a longer text or a hidden button and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(16);
    layout->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    layout->addWidget(m_textLabel);
    layout->addWidget(m_cancelButton, 0, Qt::AlignHCenter);
}

void ProgressDialog::setText(const QString &text)
{
    m_textLabel->setText(text);
}

void ProgressDialog::setCancelVisible(bool visible)
{
    m_cancelButton->setVisible(visible);
}

// Takes effect at the next setValue(); a dialog already standing at 100 stays open until then.
void ProgressDialog::setAutoClosed(bool autoClosed)
{
    m_autoClosed = autoClosed;
}

void ProgressDialog::setValue(int value)
{
    // The ring clamps its own copy, but the test below sees the raw value, so 120 closes the
    // dialog as well.
    m_progressBar->setValue(value);
    if (m_autoClosed && value >= complete)
        accept();
}

void ProgressDialog::keyPressEvent(QKeyEvent *event)
{
    // isVisibleTo() ignores whether the dialog itself is shown. With the button hidden, all keys
    // that reach the dialog are dropped, not just Escape.
    if (m_cancelButton->isVisibleTo(this))
        RadiusDialog::keyPressEvent(event);
}

void ProgressDialog::changeEvent(QEvent *event)
{
    // Cancel is the one text set here; the message belongs to the caller, who has to translate it
    // again.
    if (event->type() == QEvent::LanguageChange)
        m_cancelButton->setText(tr("Cancel"));
    RadiusDialog::changeEvent(event);
}
