/*
 * Fills a given dialog with a title bar, tips, a progress bar and two buttons, and later turns
 * byte counts into a bar position and an amount. The widgets are made in the initialiser list,
 * since the members are constant pointers, and are then arranged in nested layouts. The dialog
 * reaches them through these members to set texts, connect buttons or add rows.
 */
#include "Screens/progressform.h"

#include "Common/theme.h"
#include "Control/labels.h"
#include "host/radiusdialog.h"
#include "host/titlewidget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr char backgroundColor[] = "#2D2E33";
constexpr int cornerRadius = 16;
constexpr int barHeight = 5;
constexpr QSize buttonSize(170, 32);
constexpr QMargins outerMargins(0, 0, 0, 16);
constexpr QMargins bodyMargins(24, 0, 24, 16);
constexpr QMargins buttonMargins(0, 10, 0, 0);
constexpr int outerSpacing = 24;
constexpr int bodySpacing = 6;

// For example, 1572864 bytes divided by 1048576 is 1.5, which is shown as "1.50M".
QString mebibytes(int bytes)
{
    constexpr float bytesPerMebibyte = 1024 * 1024;
    constexpr int decimals = 2;
    return QString::number(float(bytes) / bytesPerMebibyte, 'f', decimals) + 'M';
}

QLabel *makeLabel(const char *objectName)
{
    QLabel *label = plainLabel(objectName, nullptr);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return label;
}

QPushButton *makeButton()
{
    auto *button = new QPushButton;
    button->setFixedSize(buttonSize);
    return button;
}

} // namespace

ProgressForm::ProgressForm(RadiusDialog *dialog, QString amountSeparator)
    : separator(std::move(amountSeparator))
    , titleBar(new TitleWidget(dialog))
    , firstTip(makeLabel("labelTip1"))
    , bar(new QProgressBar)
    , amount(makeLabel("labelDownloadValue"))
    , secondTip(makeHint("m_labelTip2"))
    , closeButton(makeButton())
    , actionButton(makeButton())
    , progressRow(new QHBoxLayout)
    , body(new QVBoxLayout)
{
    dialog->setBackgroundColor(backgroundColor);
    dialog->setRadius(cornerRadius);
    titleBar->setBackgroundColor(backgroundColor);
    titleBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    firstTip->setWordWrap(true);
    bar->setTextVisible(false);
    bar->setFixedHeight(barHeight);
    closeButton->setObjectName("cancelButton");
    showStart(0);

    progressRow->addWidget(bar);
    // The amount has a stretch of 1 and the bar has none, unless the dialog changes that through
    // progressRow.
    progressRow->addWidget(amount, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(buttonMargins);
    buttonRow->addWidget(closeButton);
    buttonRow->addWidget(actionButton);

    body->setContentsMargins(bodyMargins);
    body->setSpacing(bodySpacing);
    body->addWidget(firstTip);
    body->addLayout(progressRow);
    body->addWidget(secondTip);
    body->addLayout(buttonRow);

    // This layout is installed on the dialog, so adding the title bar and the body to it makes the
    // dialog the parent of the widgets that were created without one.
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(outerMargins);
    outer->setSpacing(outerSpacing);
    outer->addWidget(titleBar);
    outer->addLayout(body);

    // Both dialogs can have one of the host's windows as their parent.
    Theme::apply(dialog);
}

void ProgressForm::showProgress(int done, int total) const
{
    constexpr float whole = 100;
    amount->setText(mebibytes(done) + separator + mebibytes(total));
    // A total of zero would divide by zero, so the bar then stays where it was. The fraction is
    // cut off, not rounded: 199 of 200 gives 99.5 and shows 99. More than the total stays at 100.
    if (total > 0)
        bar->setValue(int(qBound(0.0F, float(done) / float(total) * whole, whole)));
}

void ProgressForm::showStart(int total) const
{
    showProgress(0, total);
    // showProgress() leaves the bar alone when the total is 0, so it has to be set back here.
    bar->setValue(0);
}

// The label has no parent, so the caller must put it in a layout or own it.
QLabel *ProgressForm::makeHint(const char *objectName)
{
    QLabel *label = makeLabel(objectName);
    label->setWordWrap(true);
    label->setStyleSheet("QLabel {color : #AAAAAA; }");
    return label;
}
