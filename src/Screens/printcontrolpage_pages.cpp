/*
 * Builds the fixed pages of the stack: two help pages, the choice between a local and a stored
 * file, and a picture for jobs without a preview. Each init method gets an empty page from
 * addPage(), which enters it in both the page table and the stack, and then fills it with labels
 * and buttons from the helpers above. The stacked layout must exist before the first of them runs.
 * Text is left out during construction and set by retranslate(), which needs the help and choice
 * pages to be complete.
 */
#include "Screens/printcontrolpage.h"

#include "Control/labels.h"
#include "host/webhosts.h"

#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QStackedLayout>
#include <QToolButton>

namespace {

// Serves as the row spacing of both help pages, and as the column spacing of the network page.
constexpr int helpSpacing = 10;
constexpr int addDeviceColumnSpacing = 20;
constexpr QSize helpPictureSize(280, 220);

// The height is fixed, so the rows have to fit: 250 less the 150 of a button and two gaps of 12
// leaves 76 for the title and the description together.
constexpr QSize choiceBoxSize(630, 250);
constexpr int choiceRowSpacing = 12;
constexpr int choiceColumnSpacing = 10;
constexpr int descriptionWidth = 428;
constexpr QSize choiceButtonSize(200, 150);
constexpr QSize choiceIconSize(120, 111);
constexpr int choiceButtonMargin = 16;

constexpr QSize noSchematicSize(580, 360);

/// A help page has two steps side by side, with stretch all around them.
enum HelpRow { TopRow, TitleRow, NumberRow, PictureRow, TextRow, BottomRow };
// The values are used directly as grid columns. FirstStep and SecondStep must stay neighbours,
// because the title spans two columns from FirstStep.
enum HelpColumn { LeftColumn, FirstStep, SecondStep, RightColumn };

/// The host's "CurrentLanguage" setting.
enum Language { Chinese = 1, Japanese = 2 };

// The label starts without text, and retranslate() supplies it.
QLabel *textLabel(const QString &objectName, Qt::Alignment alignment)
{
    QLabel *label = plainLabel(objectName, nullptr);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

// Only the outer rows and columns have a stretch factor. They are empty and share the spare space
// equally, which keeps the steps in the middle of the page.
QGridLayout *helpGrid(QWidget *page, int columnSpacing)
{
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(helpSpacing);
    grid->setHorizontalSpacing(columnSpacing);
    grid->setContentsMargins({});
    grid->setRowStretch(TopRow, 1);
    grid->setRowStretch(BottomRow, 1);
    grid->setColumnStretch(LeftColumn, 1);
    grid->setColumnStretch(RightColumn, 1);
    return grid;
}

// The title takes the width of both steps, and wraps where the font or the language makes it wider.
QLabel *addHelpTitle(QGridLayout *grid)
{
    QLabel *title = textLabel("addDeviceTitleLabel", Qt::AlignCenter);
    grid->addWidget(title, TitleRow, FirstStep, 1, 2);
    return title;
}

// The labels are made without a parent. The grid is installed on the page, so adding them makes
// the page their owner.
QLabel *addStepPicture(QGridLayout *grid, HelpColumn step, const QString &path)
{
    auto *number = new QLabel;
    number->setPixmap(QPixmap(step == FirstStep ? ":/images/step1.png" : ":/images/step2.png"));
    grid->addWidget(number, NumberRow, step, Qt::AlignHCenter);

    QLabel *picture = pictureLabel(path, helpPictureSize, nullptr);
    grid->addWidget(picture, PictureRow, step, Qt::AlignHCenter);
    return picture;
}

// The object name depends on the step and not on the page, so both help pages use the same two
// names.
QLabel *addStepText(QGridLayout *grid, HelpColumn step)
{
    QLabel *text = textLabel(step == FirstStep ? "textLabelLoad" : "textLabelAddPrinter", Qt::AlignHCenter);
    // Tied to the picture's width of 280, so a long translation wraps beneath the picture instead
    // of widening its column.
    text->setFixedWidth(helpPictureSize.width());
    grid->addWidget(text, TextRow, step, Qt::AlignHCenter);
    return text;
}

/// QToolButton writes to itself after it has emitted clicked(), by when the page can have been destroyed behind the
/// dialog that the click opened. What it writes matters only to a button with a menu.
class ChoiceButton : public QToolButton
{
protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // clicked() is emitted inside this call, so the button may no longer exist when it
        // returns. Nothing that uses a member may follow.
        QAbstractButton::mouseReleaseEvent(event); // NOLINT(bugprone-parent-virtual-call)
    }
};

QToolButton *choiceButton(const QString &icon)
{
    auto *button = new ChoiceButton;
    button->setIcon(QIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(choiceIconSize);
    button->setFixedSize(choiceButtonSize);
    // Adding a number to empty margins sets all four sides, here to 16.
    button->setContentsMargins(QMargins() + choiceButtonMargin);
    // Keeps the button out of the Tab order, and a click on it does not take the keyboard focus.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The page's own grid holds nothing but the box, in its centre. The box is returned without a
// layout, so the caller can install one for the contents.
QWidget *addChoiceBox(QWidget *page)
{
    auto *box = new QWidget;
    box->setFixedSize(choiceBoxSize);
    // Starts from the page's palette, so that only the Window brush differs.
    QPalette colours = page->palette();
    colours.setBrush(QPalette::Window, QPixmap(":/images/gridBackground.png"));
    box->setPalette(colours);

    auto *grid = new QGridLayout(page);
    grid->addWidget(box, 0, 0, Qt::AlignCenter);
    return box;
}

QString noSchematicPicture(int language)
{
    switch (language) {
    case Chinese:
        return ":/images/gCodeFileNull-ch.png";
    case Japanese:
        return ":/images/gCodeFileNull-jp.png";
    // Also covers a missing setting, which reads as 0.
    default:
        return ":/images/gCodeFileNull.png";
    }
}

} // namespace

// The table numbers a page by its own size and the stack appends, so the two agree only while each
// page goes into both. With two pages present, the third is 2 in either. A widget put into the
// stack alone would shift every later page.
QWidget *PrintControlPage::addPage(CurrentPage page, const QString &objectName)
{
    auto *widget = new QWidget(this);
    widget->setObjectName(objectName);
    addIndex(page);
    m_stackedLayout->addWidget(widget);
    return widget;
}

void PrintControlPage::initAddDevicePage()
{
    m_addDevicePage = addPage(AddDevicePage, "m_addDevicePage");
    QGridLayout *grid = helpGrid(m_addDevicePage, addDeviceColumnSpacing);
    m_addDeviceTitleLabel = addHelpTitle(grid);
    addStepPicture(grid, FirstStep, ":/images/openApp.png");
    m_addDeviceLoadLabel = addStepText(grid, FirstStep);
    m_addPrinterPictureLabel = addStepPicture(grid, SecondStep, ":/images/addPrinter.png");
    m_addDeviceTextLabel = addStepText(grid, SecondStep);
}

// The picture labels are not kept, since they hold no text to renew. The page owns them.
void PrintControlPage::initNetworkOutPage()
{
    m_networkOutPage = addPage(NetworkOutPage, "m_networkOutPage");
    QGridLayout *grid = helpGrid(m_networkOutPage, helpSpacing);
    m_networkOutTitleLabel = addHelpTitle(grid);
    addStepPicture(grid, FirstStep, ":/images/openApp.png");
    m_networkOutLoadLabel = addStepText(grid, FirstStep);
    addStepPicture(grid, SecondStep, ":/images/connectNetwork.png");
    m_networkOutTextLabel = addStepText(grid, SecondStep);
}

void PrintControlPage::initchooseFilePage()
{
    m_chooseFilePage = addPage(ChooseFilePage, "m_chooseFilePage");

    m_titleChooseFile = textLabel("titleChooseFile", Qt::AlignCenter);
    // Undoes the wrapping that textLabel() turns on, so the title stays on one line.
    m_titleChooseFile->setWordWrap(false);
    m_descriptionChooseFile = textLabel("descriptionChooseFile", Qt::AlignCenter);
    m_descriptionChooseFile->setFixedWidth(descriptionWidth);
    m_chooseLocalFileButton = choiceButton(":/images/computer.png");
    m_chooseOnlinePathButton = choiceButton(":/images/onlinePath.png");
    connect(m_chooseLocalFileButton, &QToolButton::clicked, this, &PrintControlPage::chooseLocalFile);
    connect(m_chooseOnlinePathButton, &QToolButton::clicked, this, &PrintControlPage::chooseOnlinePath);

    auto *grid = new QGridLayout(addChoiceBox(m_chooseFilePage));
    grid->setVerticalSpacing(choiceRowSpacing);
    grid->setHorizontalSpacing(choiceColumnSpacing);
    grid->setContentsMargins({});
    // The title and the description span columns 1 and 2, which hold one button each, and so are
    // centred over the pair.
    grid->addWidget(m_titleChooseFile, 0, 1, 1, 2, Qt::AlignHCenter);
    grid->addWidget(m_descriptionChooseFile, 1, 1, 1, 2, Qt::AlignHCenter);
    grid->addWidget(m_chooseLocalFileButton, 2, 1, Qt::AlignHCenter);
    grid->addWidget(m_chooseOnlinePathButton, 2, 2, Qt::AlignHCenter);
}

void PrintControlPage::initGcodeModelIsVaild()
{
    m_gcodeModelIsVaildLabel = new QLabel;
    m_gcodeModelIsVaildLabel->setFixedSize(noSchematicSize);
    m_gcodeModelIsVaildLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Stretches the picture to the label's 580 by 360, whatever its own size or proportions.
    m_gcodeModelIsVaildLabel->setScaledContents(true);
    setGcodeModelIsVaildPixmap();

    // No pointer to this page is kept: it is reached through the page table, under
    // NoSchematicPage.
    auto *grid = new QGridLayout(addPage(NoSchematicPage, "VaildGcodeWidget"));
    grid->setContentsMargins({});
    grid->setSpacing(0);
    grid->addWidget(m_gcodeModelIsVaildLabel, 0, 0, Qt::AlignCenter);
}

// The picture holds a caption, so it comes in the host's languages.
void PrintControlPage::setGcodeModelIsVaildPixmap()
{
    // The setting is read anew on each call, so calling this again after a change of language
    // swaps the picture.
    m_gcodeModelIsVaildLabel->setPixmap(QPixmap(noSchematicPicture(QSettings().value("CurrentLanguage").toInt())));
}

// Uses the labels and buttons unchecked, so the help pages and the choice page must have been
// built. The captioned picture is not renewed here but by setGcodeModelIsVaildPixmap().
void PrintControlPage::retranslate()
{
    m_addDeviceTitleLabel->setText(tr("How to Add a Printer"));
    m_addDeviceLoadLabel->setText(tr("Download and install the Kestrafab app, and then sign up for an account."));
    m_addDeviceTextLabel->setText(
        tr("Follow on-screen instructions to add the printer to your printer list and connect it to Wi-Fi."));
    m_addDeviceTextLabel->adjustSize();

    m_networkOutTitleLabel->setText(tr("How to Connect to the Printer Network"));
    m_networkOutLoadLabel->setText(tr("Open Kestrafab App"));
    m_networkOutTextLabel->setText(tr("Check the printer's settings and reconnect to the network."));

    m_titleChooseFile->setText(tr("Choose a file to start printing."));
    // The host name is filled in after translation, so every translation has to keep the %1.
    m_descriptionChooseFile->setText(tr("Use one on your computer or get one from %1.").arg(TV_SHOP_HOST));
    m_chooseLocalFileButton->setText(tr("My Computer"));
    m_chooseOnlinePathButton->setText(tr("Cloud"));
}
