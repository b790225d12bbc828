/*
 * Builds the panel's widgets once, as a scrolling column of rows above a row of buttons. initGui
 * creates the column through createContent, which fills m_contentLayout from top to bottom, then
 * adds the button row, and finally sets the captions and first values. The append helpers place
 * each item in the next free row, so the order of calls is the order on screen. Buttons and
 * temperature boxes start hidden, and the state and editing code shows them when they apply. The
 * display and state methods use the widget pointers set here without testing them, so initGui has
 * to run first.
 */
#include "Control/deviceinfowidget.h"

#include "Common/theme.h"
#include "Control/elidedlabel.h"
#include "Control/labels.h"
#include "Control/printjobcommands.h"
#include "host/line.h"
#include "host/progressbar.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

constexpr char backgroundColour[] = "#1A1A1C";
// Also colours the unfilled part of the progress bar.
constexpr char lineColour[] = "#313133";
constexpr char statusColour[] = "#A3A3A4";

constexpr int contentWidth = 272;
constexpr int rowSpacing = 12;
constexpr int gapAboveButtons = 32;
// Passed to ElidedLabel, while nameLabelWidth caps the widget itself. Together with the 24 pixels
// of the about button, 230 makes 254, which fits the 272 of contentWidth.
constexpr int nameWidth = 230;
constexpr int nameLabelWidth = 270;
constexpr int jobWidth = 250;
constexpr int progressPointSize = 50;
constexpr int buttonHeight = 40;
constexpr int buttonSpacing = 15;
constexpr QSize aboutButtonSize(24, 24);
constexpr QSize editButtonSize(16, 16);
constexpr QSize spinBoxSize(130, 30);
constexpr QSize statusStackSize(167, 220);
// The top and bottom margins take 52 of the stack's 220 pixels, which leaves 167 by 168, almost a
// square, for the picture or the progress bar.
constexpr QMargins statusStackMargins(0, 20, 0, 32);

/// How the style sheet finds the widgets that have no name.
constexpr char roleProperty[] = "role";

// With a parent, the layout is installed on that widget. Without one, it has to be added to
// another layout, which then owns it. The margins are cleared because the style's defaults would
// otherwise add up in nested rows.
template <typename Layout>
Layout *tightLayout(QWidget *parent = nullptr)
{
    auto *layout = new Layout(parent);
    layout->setContentsMargins({});
    return layout;
}

/// One widget on the left, and the others on the right.
QLayout *splitRow(QWidget *left, std::initializer_list<QWidget *> right, int spacing = 0)
{
    auto *row = tightLayout<QHBoxLayout>();
    row->setSpacing(spacing);
    row->addWidget(left);
    // The stretch pushes the remaining widgets to the right edge. Hidden widgets take no room in a
    // layout, so widgets shown in turn can share that place.
    row->addStretch();
    for (QWidget *widget : right)
        row->addWidget(widget);
    return row;
}

// Relies on each item filling exactly one row of a single column. With three items in rows 0 to 2,
// the count is 3, which is the next free row. A second item in the same row, or a removed item,
// would break this.
int nextRow(const QGridLayout *grid)
{
    // An empty grid claims to have one row.
    return grid->count();
}

void append(QGridLayout *grid, QWidget *widget, Qt::Alignment alignment = {})
{
    grid->addWidget(widget, nextRow(grid), 0, alignment);
}

// A row built without a parent becomes the grid's child here, and its widgets keep their own
// parent.
void append(QGridLayout *grid, QLayout *row)
{
    grid->addLayout(row, nextRow(grid), 0);
}

QLabel *appendLabel(QGridLayout *grid, const char *name)
{
    // The grid must already be installed on its widget, or parentWidget returns null and the label
    // starts without a parent.
    QLabel *label = plainLabel(name, grid->parentWidget());
    append(grid, label);
    return label;
}

QPushButton *createHiddenButton(const QIcon &icon, QWidget *parent)
{
    auto *button = new QPushButton(icon, {}, parent);
    // An explicit hide keeps the button out of sight when the panel itself is shown, until code
    // makes it visible.
    button->hide();
    return button;
}

QPushButton *createEditButton(const char *picture, QWidget *parent)
{
    QPushButton *button = createHiddenButton(QIcon(picture), parent);
    button->setProperty(roleProperty, "edit");
    button->setStyleSheet("QPushButton{   background-color: #1F2022;  }");
    button->setFixedSize(editButtonSize);
    return button;
}

QSpinBox *createTemperatureBox(int limit, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setFixedSize(spinBoxSize);
    // The range limits typing and also clamps setValue, so a reported target above the limit opens
    // as the limit.
    box->setRange(0, limit);
    box->setSuffix(QStringLiteral("°C"));
    box->hide();
    return box;
}

QScrollArea *createScrollArea(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    area->setAttribute(Qt::WA_TranslucentBackground);
    Theme::slimScrollBars(area);
    // The area takes ownership of the content and becomes its parent, in place of the one given at
    // creation.
    area->setWidget(content);
    // Lets the content grow to the height of the view, without which the stretched last row would
    // have no spare height to absorb. The width stays at contentWidth because it is fixed.
    area->setWidgetResizable(true);
    return area;
}

} // namespace

void DeviceInfoWidget::initGui()
{
    setRadius(0);
    setBackgroundColor(backgroundColour);

    auto *layout = tightLayout<QGridLayout>(this);
    layout->setVerticalSpacing(gapAboveButtons);
    append(layout, createScrollArea(createContent(), this));
    append(layout, createButtonRow());

    // Both calls write to labels and buttons from the two parts above, so they must follow them.
    setCaptions();
    showValues();
}

QWidget *DeviceInfoWidget::createContent()
{
    auto *content = new QWidget(this);
    content->setObjectName("topWidget");
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    content->setFixedWidth(contentWidth);
    content->setAttribute(Qt::WA_TranslucentBackground);
    // Must be set before the add methods below, which append to m_contentLayout and take its
    // widget as the parent for what they create.
    m_contentLayout = tightLayout<QGridLayout>(content);
    m_contentLayout->setVerticalSpacing(rowSpacing);

    addHeading();
    addStatusStack();
    m_pictureLine = addLine();

    m_printMissionLabel = appendLabel(m_contentLayout, "m_printMissionLabel");
    m_printDisplayLabel = new ElidedLabel(jobWidth, content);
    m_printDisplayLabel->setObjectName("m_printDisplayLabel");
    append(m_contentLayout, m_printDisplayLabel);
    m_jobLine = addLine();

    m_timeAboutLabel = appendLabel(m_contentLayout, "m_timeAboutLabel");
    m_timeDisplayLabel = appendLabel(m_contentLayout, "m_timeDisplayLabel");
    m_timeLine = addLine();

    m_speedLabel = appendLabel(m_contentLayout, "m_speedLabel");
    m_speedDisplayLabel = appendLabel(m_contentLayout, "m_speedDisplayLabel");
    m_speedLine = addLine();

    addTemperatureRows();
    m_tempLine = addLine();

    m_filamentLabel = appendLabel(m_contentLayout, "m_filamentLabel");
    m_filamentLabel->setWordWrap(true);
    m_filamentDisplayLabel = appendLabel(m_contentLayout, "m_filamentDisplayLabel");
    m_filamentLine = addLine();

    // In a tall window the rows keep together at the top.
    m_contentLayout->setRowStretch(nextRow(m_contentLayout), 1);
    return content;
}

void DeviceInfoWidget::addHeading()
{
    QWidget *content = m_contentLayout->parentWidget();

    m_usrNameLabel = new ElidedLabel(nameWidth, content);
    m_usrNameLabel->setObjectName("m_usrNameLabel");
    m_usrNameLabel->setMaximumWidth(nameLabelWidth);
    // A placeholder that stays until updateGui gets a station name that is not empty, or reset
    // writes the name as it is.
    m_usrNameLabel->setFullText(tr("--"));

    m_aboutBtn = createHiddenButton(QIcon(":/images/about.png"), content);
    m_aboutBtn->setObjectName("m_aboutBtn");
    m_aboutBtn->setFixedSize(aboutButtonSize);
    connect(m_aboutBtn, &QPushButton::clicked, this, &DeviceInfoWidget::aboutBtnClicked);
    append(m_contentLayout, splitRow(m_usrNameLabel, {m_aboutBtn}));

    m_statusLabel = new QLabel(tr("Click to create some Stuff"), content);
    m_statusLabel->setProperty(roleProperty, "status");
    // The palette is changed as a copy, so it has to be set back on the label to take effect.
    QPalette palette = m_statusLabel->palette();
    palette.setColor(QPalette::WindowText, statusColour);
    m_statusLabel->setPalette(palette);
    append(m_contentLayout, m_statusLabel);
}

void DeviceInfoWidget::addStatusStack()
{
    m_statusStack = new QStackedWidget(m_contentLayout->parentWidget());
    m_statusStack->setFixedSize(statusStackSize);
    m_statusStack->setContentsMargins(statusStackMargins);

    m_statusPictureLabel = new QLabel(m_statusStack);
    m_statusPictureLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_statusPictureLabel->setScaledContents(true);
    // The panel starts with the offline picture, and updateGui swaps it when the printer is first
    // seen online.
    m_statusPictureLabel->setPixmap(QPixmap(":/images/PrinterOfflineStatus.png"));
    // The first page added becomes the current one, so the picture shows until displayProgress
    // chooses the bar.
    m_statusStack->addWidget(m_statusPictureLabel);

    m_progressBar = new ProgressBar(m_statusStack);
    m_progressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_progressBar->setBackgroundColor(backgroundColour);
    m_progressBar->setProgressUncheckedColor(lineColour);
    m_progressBar->setValuePointSize(progressPointSize);
    m_progressBar->setValue(0);
    // Needed for the first colours, since displayProgress calls this only when the paused state
    // changes.
    colourProgress();
    m_statusStack->addWidget(m_progressBar);

    // Centres the stack, which at 167 of 272 pixels leaves about 52 free on each side.
    append(m_contentLayout, m_statusStack, Qt::AlignCenter);
}

void DeviceInfoWidget::addTemperatureRows()
{
    QWidget *content = m_contentLayout->parentWidget();

    m_tempLabel = plainLabel("m_tempLabel", content);
    m_editBtn = createEditButton(":/images/appbar_edit_icon.png", content);
    m_cancelEditBtn = createEditButton(":/images/edit_cancel.png", content);
    m_okEditBtn = createEditButton(":/images/eidt_ok.png", content);
    connect(m_editBtn, &QPushButton::clicked, this, &DeviceInfoWidget::editBtnClicked);
    connect(m_cancelEditBtn, &QPushButton::clicked, this, &DeviceInfoWidget::cancelEditClicked);
    connect(m_okEditBtn, &QPushButton::clicked, this, &DeviceInfoWidget::okEditClicked);
    // setEditingTemperature shows either the edit button or the other two, so they take turns at
    // the right end of the row.
    append(m_contentLayout, splitRow(m_tempLabel, {m_editBtn, m_cancelEditBtn, m_okEditBtn}, rowSpacing));

    m_tempNozzleLabel = plainLabel("m_tempNozzleLabel", content);
    m_tempNozzleValueLabel = plainLabel("m_tempNozzleValueLabel", content);
    // The same limit serves warnOfExcessiveTargets, which warns only above it, so the highest
    // value that can be entered here raises no warning.
    m_nozzleSpinBox = createTemperatureBox(PrintJob::nozzleLimit, content);
    // The label and the box share one place: editing hides the first and shows the second.
    append(m_contentLayout, splitRow(m_tempNozzleLabel, {m_tempNozzleValueLabel, m_nozzleSpinBox}));

    m_tempHeatBedLabel = plainLabel("m_tempHeatBedLabel", content);
    m_tempHeatBedValueLabel = plainLabel("m_tempHeatBedValueLabel", content);
    m_heatBedSpinBox = createTemperatureBox(PrintJob::heatBedLimit, content);
    append(m_contentLayout, splitRow(m_tempHeatBedLabel, {m_tempHeatBedValueLabel, m_heatBedSpinBox}));
}

// Returns the line so that the caller can keep it, as changeControls needs for m_filamentLine,
// which it shows and hides.
Line *DeviceInfoWidget::addLine()
{
    auto *line = new Line(m_contentLayout->parentWidget(), lineColour, QFrame::HLine);
    append(m_contentLayout, line);
    return line;
}

// The returned row has no parent until initGui appends it, but the buttons belong to the panel
// from the start.
QLayout *DeviceInfoWidget::createButtonRow()
{
    auto *row = tightLayout<QHBoxLayout>();
    row->setSpacing(buttonSpacing);
    // Taking the slot as a member pointer lets one call create, connect and place a button. The
    // order of the calls below is the order from left to right, and visible buttons close up over
    // hidden ones.
    const auto add = [this, row](void (DeviceInfoWidget::*slot)(), const QString &name = {}, const QIcon &icon = {}) {
        QPushButton *button = createHiddenButton(icon, this);
        button->setObjectName(name);
        button->setFixedHeight(buttonHeight);
        connect(button, &QPushButton::clicked, this, slot);
        row->addWidget(button);
        return button;
    };

    QIcon pauseIcon(":/images/ctrl_pause.png");
    // deviceStatusChanged disables the button when canPause says no, and QIcon then picks this
    // picture by itself. Without it, Qt would derive a greyed one.
    pauseIcon.addFile(":/images/ctrl_pause_disable.png", {}, QIcon::Disabled);

    m_cancelBtn = add(&DeviceInfoWidget::cancelBtnClicked, "m_cancelBtn");
    m_printBtn = add(&DeviceInfoWidget::printBtnClicked, "m_printBtn");
    m_stopBtn = add(&DeviceInfoWidget::stopBtnClicked, "m_stopBtn", QIcon(":/images/ctrl_stop.png"));
    m_pauseBtn = add(&DeviceInfoWidget::pauseBtnClicked, {}, pauseIcon);
    m_continueBtn = add(&DeviceInfoWidget::continueBtnClicked, "m_continueBtn", QIcon(":/images/ctrl_continue.png"));
    m_oneMoreBtn = add(&DeviceInfoWidget::oneMoreBtnClicked);
    m_finishBtn = add(&DeviceInfoWidget::finishBtnClicked);
    return row;
}

void DeviceInfoWidget::setCaptions()
{
    m_printMissionLabel->setText(tr("Print Job"));
    // Only the starting caption, as displayJob switches it between this and "Time Saved".
    m_timeAboutLabel->setText(tr("Approximate Time"));
    m_speedLabel->setText(tr("Speed"));
    m_tempLabel->setText(tr("Temperature"));
    // The colon is added outside tr, so translators get the bare word.
    m_tempNozzleLabel->setText(tr("Nozzle") + ':');
    m_tempHeatBedLabel->setText(tr("Heatbed") + ':');
    m_filamentLabel->setText(tr("Filament"));
    m_cancelBtn->setText(tr("Cancel"));
    m_printBtn->setText(tr("Print"));
    m_oneMoreBtn->setText(tr("Reprint"));
    m_finishBtn->setText(tr("Finish"));

    // These have only a picture, which a screen reader cannot read.
    m_stopBtn->setAccessibleName(tr("Stop"));
    m_pauseBtn->setAccessibleName(tr("Pause"));
    m_continueBtn->setAccessibleName(tr("Continue"));
    m_editBtn->setAccessibleName(tr("Edit temperatures"));
    m_cancelEditBtn->setAccessibleName(tr("Keep temperatures"));
    m_okEditBtn->setAccessibleName(tr("Set temperatures"));
}
