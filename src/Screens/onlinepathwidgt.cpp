/*
 * Shows a printer's files in two lists, internal storage and USB, stacked so that the checked tab
 * decides which is visible. JSON text given to setLocalList() or setUsbList() is turned into rows
 * whose items carry the path and a search text. The search field hides rows of the visible list,
 * and Print emits the path of that list's current row before closing. Tab ids, stack indexes and
 * the order in which the lists are added have to agree.
 */
#include "Screens/onlinepathwidgt.h"

#include "Common/theme.h"
#include "Control/elidedlabel.h"
#include "Control/labels.h"
#include "host/titlewidget.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>

namespace {

// Used for both the title bar and the painted body, so that the two join without a seam.
constexpr char backgroundColour[] = "#404249";
constexpr QSize dialogSize(400, 515);
constexpr int cornerRadius = 16;
constexpr int titleHeight = 52;
constexpr QMargins gridMargins(20, 0, 20, 20);
constexpr int gridSpacing = 12;
constexpr int buttonHeight = 38;
constexpr int searchHeight = 40;

constexpr QMargins rowMargins(0, 4, 0, 4);
constexpr int rowLineSpacing = 1;
constexpr QSize rowIconSize(28, 24);
// The dialog's 400 less two side margins of 20 leaves 360, and the icon's 28 leaves 332, so a name
// of 320 has 12 over for the column gap and the list's own needs.
constexpr int nameWidth = 320;

constexpr int pathRole = Qt::InitialSortOrderRole;
// InitialSortOrderRole is 14, so this is 15. Both stay clear of SizeHintRole, 13, which
// setSizeHint() writes on the same items.
constexpr int searchTextRole = pathRole + 1;

/// The last second of the year 9999.
constexpr double latestTimestamp = 253'402'300'799;

// Row numbers of the grid from the top, starting at 0; reordering these names reorders the dialog.
enum GridRow { TabRow, SearchRow, ListRow, ButtonRow };

QPushButton *makeButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFixedHeight(buttonHeight);
    // Or Return in the search field would press the first of them.
    button->setAutoDefault(false);
    return button;
}

QListWidget *makeList(const QString &objectName, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setSpacing(0);
    list->setContentsMargins({});
    Theme::slimScrollBars(list);
    return list;
}

QWidget *makeRow(const QString &name, const QString &time, QWidget *parent)
{
    auto *row = new QWidget(parent);

    QLabel *icon = pictureLabel(":/images/device_card_selectfile_icon.png", rowIconSize, row);
    auto *nameLabel = new ElidedLabel(nameWidth, row);
    nameLabel->setObjectName("pathLabel");
    nameLabel->setFullText(name);
    QLabel *timeLabel = plainLabel("timeLabel", row);
    timeLabel->setText(time);

    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(rowMargins);
    grid->setVerticalSpacing(rowLineSpacing);
    // Spans both text lines, so the icon sits beside the name and the time together.
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(nameLabel, 0, 1);
    grid->addWidget(timeLabel, 1, 1);
    return row;
}

} // namespace

OnlinePathWidgt::OnlinePathWidgt(QWidget *parent)
    : QDialog(parent)
{
    initUi();
}

void OnlinePathWidgt::initUi()
{
    // Leaves the corners outside the rounded rectangle of paintEvent() see-through; the body would
    // not be filled at all without that painting.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(dialogSize);

    m_titleWidget = new TitleWidget(this);
    m_titleWidget->setFixedHeight(titleHeight);
    m_titleWidget->setBackgroundColor(QColor(backgroundColour));
    connect(m_titleWidget, &TitleWidget::closeCurrentWidget, this, &QWidget::close);

    // Creates the two tab buttons, which the grid below needs.
    initTabs();

    m_searchLineEdit = new QLineEdit(this);
    m_searchLineEdit->setFixedHeight(searchHeight);
    m_searchLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    Theme::dimPlaceholder(m_searchLineEdit);
    connect(m_searchLineEdit, &QLineEdit::textChanged, this, &OnlinePathWidgt::searchFilePath);

    m_localFileListWidget = makeList("m_localFileListWidget", this);
    m_usbFileListWidget = makeList("m_usbFileListWidget", this);
    m_listStackedLayout = new QStackedLayout;
    // Adding the internal list first gives it index 0 and the USB list index 1, the values of
    // InternalTab and UsbTab.
    m_listStackedLayout->addWidget(m_localFileListWidget);
    m_listStackedLayout->addWidget(m_usbFileListWidget);

    cancelButton = makeButton("cancelButton", this);
    PrintButton = makeButton("PrintButton", this);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(PrintButton, &QPushButton::clicked, this, &OnlinePathWidgt::printCurrentSelectedFile);

    auto *grid = new QGridLayout;
    grid->setSpacing(gridSpacing);
    grid->setContentsMargins(gridMargins);
    grid->addWidget(localButton, TabRow, 0);
    grid->addWidget(usbButton, TabRow, 1);
    grid->addWidget(m_searchLineEdit, SearchRow, 0, 1, 2);
    grid->addLayout(m_listStackedLayout, ListRow, 0, 1, 2);
    grid->addWidget(cancelButton, ButtonRow, 0);
    grid->addWidget(PrintButton, ButtonRow, 1);

    // The title bar goes in a layout without margins so that it reaches the dialog's edges, while
    // the grid keeps its own margins.
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins({});
    outer->addWidget(m_titleWidget);
    outer->addLayout(grid);

    // Comes last because it writes to widgets made throughout this method. A change of language
    // runs it again.
    retranslate();
}

void OnlinePathWidgt::initTabs()
{
    localButton = makeButton("localButton", this);
    usbButton = makeButton("usbButton", this);
    for (QPushButton *tab : {localButton, usbButton}) {
        tab->setCheckable(true);
        tab->setAutoExclusive(true);
    }
    // Checking a button in code does not emit idClicked, so localOrUsb() is not sent for the tab
    // that is on show at the start.
    localButton->setChecked(true);

    auto *tabs = new QButtonGroup(this);
    // The ids double as stack indexes, which lets slot_btnGroupClicked() pass them straight on.
    tabs->addButton(localButton, InternalTab);
    tabs->addButton(usbButton, UsbTab);
    connect(tabs, &QButtonGroup::idClicked, this, &OnlinePathWidgt::slot_btnGroupClicked);
}

void OnlinePathWidgt::retranslate()
{
    m_titleWidget->setTitle(tr("Cloud"));
    localButton->setText(tr("Internal"));
    usbButton->setText(tr("Device USB"));
    m_searchLineEdit->setPlaceholderText(tr("Search for your model"));
    cancelButton->setText(tr("Cancel"));
    PrintButton->setText(tr("Print"));
}

void OnlinePathWidgt::setLocalList(QVariant list)
{
    setListWidget(m_localFileListWidget, std::move(list));
}

void OnlinePathWidgt::setUsbList(QVariant list)
{
    setListWidget(m_usbFileListWidget, std::move(list));
}

// Rebuilds the whole list from the text, then selects the row whose path was selected before. If
// that path is no longer there, nothing is selected.
void OnlinePathWidgt::setListWidget(QListWidget *list, QVariant value)
{
    if (!value.isValid())
        return;

    // A long list is given anew with each of its pages, and the user may have chosen from the first.
    const QVariant chosenPath = list->currentItem() ? list->currentItem()->data(pathRole) : QVariant();
    // Deletes the items, so the chosen path has to be read first.
    list->clear();

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(value.toByteArray(), &error);
    // Text that does not parse gives a null document, which counts as empty. The list has been
    // cleared by then and stays so.
    if (document.isEmpty()) {
        qDebug() << "OnlinePathWidgt error = " << error.errorString();
        return;
    }

    // If the text holds an object instead of an array, this is an empty array and no rows are
    // made.
    const QJsonArray records = document.array();
    for (const auto &record : records) {
        if (!record.isObject())
            continue;
        const QString name = record["name"].toString();
        // A missing or non-numeric timestamp reads as 0 and is shown as 1970.01.01  00:00.
        const QString time = timeText(record["timestamp"].toDouble());
        QWidget *row = makeRow(name, time, list);

        auto *item = new QListWidgetItem(list);
        item->setData(pathRole, record["path"].toString());
        item->setData(searchTextRole, name + "  " + time);
        // The view takes a row's height from the item, not from the widget laid over it, so the
        // height is copied across. The width of 0 asks for nothing beyond the list's own.
        item->setSizeHint({0, row->sizeHint().height()});
        list->setItemWidget(item, row);
        if (chosenPath.isValid() && item->data(pathRole) == chosenPath)
            list->setCurrentItem(item);
    }
}

QString OnlinePathWidgt::timeText(double timestamp)
{
    const auto seconds = static_cast<qint64>(qBound(0.0, timestamp, latestTimestamp));
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return QString("%1.%2.%3  %4:%5")
        .arg(QString::number(utc.date().year()), dealTime(utc.date().month()), dealTime(utc.date().day()),
             dealTime(utc.time().hour()), dealTime(utc.time().minute()));
}

// Pads to two digits: 7 becomes 07, and 12 stays as it is.
QString OnlinePathWidgt::dealTime(int value)
{
    return QString::number(value).rightJustified(2, '0');
}

QListWidget *OnlinePathWidgt::shownList() const
{
    return m_listStackedLayout->currentIndex() == InternalTab ? m_localFileListWidget : m_usbFileListWidget;
}

void OnlinePathWidgt::slot_btnGroupClicked(int index)
{
    qDebug() << " index ==" << index;
    // Switched before the signal goes out, so shownList() already gives the new list while
    // listeners run.
    m_listStackedLayout->setCurrentIndex(index);
    emit localOrUsb(index);
}

void OnlinePathWidgt::searchFilePath(QString text)
{
    const QListWidget *list = shownList();
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        // The search text is the name, two spaces and the time, so typing 2023.11 finds files by
        // date as well. An empty search matches every row and brings them all back.
        item->setHidden(!item->data(searchTextRole).toString().contains(text, Qt::CaseInsensitive));
    }
}

void OnlinePathWidgt::printCurrentSelectedFile()
{
    const QListWidgetItem *item = shownList()->currentItem();
    // Filtering hides a row without deselecting it, so the current one may be out of sight; such a
    // file is not printed.
    if (!item || item->isHidden())
        return;

    qDebug() << " item date" << item->data(pathRole);
    // A listener may destroy the dialog while it handles the signal, so neither the dialog nor
    // item may be touched afterwards without this check.
    const QPointer<OnlinePathWidgt> alive(this);
    emit currentFilePath(item->data(pathRole).toString());
    if (alive)
        close();
}

void OnlinePathWidgt::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(backgroundColour));
    painter.drawRoundedRect(rect(), cornerRadius, cornerRadius);
    QDialog::paintEvent(event);
}

void OnlinePathWidgt::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}
