/*
 * Builds a dialog of fixed size that reports how a print ended, with a title bar, one of two pages
 * and a pair of buttons. The frame comes first, because the page is placed in its content grid,
 * and the texts come last. The result is not stored: after construction the page is known by
 * whether m_errorLabel exists. A language change sets the fixed texts again.
 */
#include "Screens/printresultwidget.h"

#include "Common/theme.h"
#include "Control/labels.h"
#include "host/titlewidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>

namespace {

constexpr QSize dialogSize(400, 362);
constexpr char titleColour[] = "#404249";
constexpr int contentMargin = 24;
constexpr int contentRowSpacing = 10;
constexpr int columnSpacing = 12;
constexpr int successRowSpacing = 6;
constexpr int errorRowSpacing = 10;
constexpr QSize pictureSize(80, 80);
constexpr int minimumPageWidth = 240;
constexpr int errorTextWidth = 317;

// These are rows of a page's grid. The success page fills all five, while the error page stops at
// DetailRow.
enum PageRow { PictureRow, StatusRow, DetailRow, FilamentRow, PrintTimeRow };
constexpr int bothColumns = 2;

QLabel *centredLabel(const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(objectName, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

PrintResultWidget::PrintResultWidget(PrintResult result, QWidget *parent)
    : RadiusDialog(parent)
{
    Theme::apply(this);
    buildFrame();
    if (result == PrintSucceeded)
        buildSuccessPage();
    else
        buildErrorPage();
    // This dereferences the title bar, the buttons and the page's labels, so it has to follow both
    // building steps.
    retranslateUi();
}

void PrintResultWidget::buildFrame()
{
    setFixedSize(dialogSize);

    m_titleWidget = new TitleWidget(this);
    m_titleWidget->setBackgroundColor(QColor(titleColour));
    connect(m_titleWidget, &TitleWidget::closeCurrentWidget, this, &PrintResultWidget::close);

    m_reprintButton = new QPushButton(this);
    m_reprintButton->setObjectName("m_reprintButton");
    connect(m_reprintButton, &QPushButton::clicked, this, &PrintResultWidget::onemoreButtonClick);

    m_finishedButton = new QPushButton(this);
    m_finishedButton->setObjectName("m_finishedButton");
    connect(m_finishedButton, &QPushButton::clicked, this, &PrintResultWidget::finishedButtonClick);

    // The grid has no parent until addLayout() below hands it to the dialog's outer grid. The
    // buttons already belong to the dialog.
    m_contentGrid = new QGridLayout;
    m_contentGrid->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    m_contentGrid->setVerticalSpacing(contentRowSpacing);
    m_contentGrid->setHorizontalSpacing(columnSpacing);
    // Row 0 is left free for the page, which buildPage() lays across both columns.
    m_contentGrid->addWidget(m_reprintButton, 1, 0);
    m_contentGrid->addWidget(m_finishedButton, 1, 1);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_titleWidget, 0, 0, Qt::AlignTop);
    grid->addLayout(m_contentGrid, 1, 0);
    // Spare height goes to the content row, so the title bar is not stretched.
    grid->setRowStretch(1, 1);
}

// Makes what both pages share, the picture and the status label, and returns the grid so that the
// caller can add its rows from DetailRow on. It is meant to run once: a second call would put
// another page in the same cell and redirect m_statusLabel.
QGridLayout *PrintResultWidget::buildPage(const QString &picture, int rowSpacing)
{
    auto *page = new QWidget(this);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->setMinimumWidth(minimumPageWidth);
    m_contentGrid->addWidget(page, 0, 0, 1, bothColumns, Qt::AlignCenter);

    m_statusLabel = centredLabel("resultStatus", page);

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(rowSpacing);
    grid->setHorizontalSpacing(columnSpacing);
    grid->addWidget(pictureLabel(picture, pictureSize, page), PictureRow, 0, 1, bothColumns, Qt::AlignCenter);
    grid->addWidget(m_statusLabel, StatusRow, 0, 1, bothColumns);
    return grid;
}

void PrintResultWidget::buildSuccessPage()
{
    QGridLayout *grid = buildPage(":/images/printSuccess.png", successRowSpacing);

    // The labels start as children of the dialog, but addWidget() moves them to the page, on which
    // the grid is installed.
    m_timeSavedLabel = centredLabel("resultCaption", this);
    m_filamentCaption = centredLabel("resultCaption", this);
    m_filamentValue = centredLabel("resultValue", this);
    m_printTimeCaption = centredLabel("resultCaption", this);
    m_printTimeValue = centredLabel("resultValue", this);

    grid->addWidget(m_timeSavedLabel, DetailRow, 0, 1, bothColumns);
    grid->addWidget(m_filamentCaption, FilamentRow, 0, Qt::AlignLeft);
    grid->addWidget(m_filamentValue, FilamentRow, 1, Qt::AlignRight);
    grid->addWidget(m_printTimeCaption, PrintTimeRow, 0, Qt::AlignLeft);
    grid->addWidget(m_printTimeValue, PrintTimeRow, 1, Qt::AlignRight);
}

void PrintResultWidget::buildErrorPage()
{
    QGridLayout *grid = buildPage(":/images/printError.png", errorRowSpacing);

    m_errorLabel = centredLabel("resultCaption", this);
    m_errorLabel->setWordWrap(true);
    // A fixed width tells the wrapping label where to break its lines. The dialog's 400 less two
    // margins of 24 leaves 352, so 317 fits.
    m_errorLabel->setFixedWidth(errorTextWidth);
    grid->addWidget(m_errorLabel, DetailRow, 0, 1, bothColumns);
}

void PrintResultWidget::retranslateUi()
{
    m_titleWidget->setTitle(tr("Print Analysis"));
    m_reprintButton->setText(tr("Reprint"));
    m_finishedButton->setText(tr("Finished"));
    m_statusLabel->setText(tr("Finished"));
    // The labels of the page that was not built are null, so each branch may touch only its own.
    if (m_errorLabel) {
        m_errorLabel->setText(tr("Heating failed. Printing has stopped. Please restart your print."));
    } else {
        m_timeSavedLabel->setText(tr("Time Saved"));
        m_filamentCaption->setText(tr("Filament"));
        m_printTimeCaption->setText(tr("Print Time"));
    }
}

void PrintResultWidget::onemoreButtonClick()
{
    emit oneMoreSignal();
}

void PrintResultWidget::finishedButtonClick()
{
    close();
}

void PrintResultWidget::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed. Texts set through tr() do not
    // change by themselves.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    RadiusDialog::changeEvent(event);
}
