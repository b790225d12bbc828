/*
 * Runs the region page, where the user searches the list and picks a region. Each list item
 * carries its own small widget with a name and a tick, and later steps find these labels again by
 * object name. A press on a row first asks for confirmation. On Yes, applyRegion moves the tick,
 * hands the region to LoginApi and returns to the sign-in page; otherwise keepLastRegion selects
 * the old row again and the page stays open.
 */
#include "Control/loginwidget.h"

#include "Common/modaldialog.h"
#include "Common/theme.h"
#include "Common/trace.h"
#include "Control/labels.h"
#include "Control/loginapi.h"
#include "Control/rowlist.h"
#include "host/line.h"
#include "host/messagedialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QStackedLayout>

namespace {

constexpr QMargins pageMargins(19, 0, 21, 0);
constexpr int pageSpacing = 28;
constexpr int searchHeight = 40;
constexpr int listHeight = 300;
constexpr QSize rowSize(583, 50);
constexpr QMargins rowMargins(16, 0, 16, 0);
constexpr char lineColour[] = "#69696C";

// regionRow gives these names to the labels and labelOfRow searches for them, so both must use the
// same constants.
constexpr char nameObject[] = "regionName";
constexpr char tickObject[] = "regionIcon";

QWidget *regionRow(const QString &region, bool ticked)
{
    auto *row = new QWidget;

    QLabel *name = plainLabel(nameObject, row);
    name->setAlignment(Qt::AlignCenter);
    name->setText(region);

    auto *tick = new QLabel(row);
    tick->setObjectName(tickObject);
    tick->setPixmap(QPixmap(":/images/sign_selected_icon.png"));
    // The tick exists in each row and is only hidden, so applyRegion can move it without
    // rebuilding the list.
    tick->setVisible(ticked);

    auto *line = new QHBoxLayout;
    line->setContentsMargins(rowMargins);
    line->setSpacing(0);
    line->addWidget(name);
    line->addStretch();
    line->addWidget(tick);

    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch gives the name all the spare height and keeps the separator at the bottom edge.
    column->addLayout(line, 1);
    column->addWidget(new Line(row, lineColour, QFrame::HLine));
    return row;
}

// The row must lie between 0 and count() - 1 and carry a widget from regionRow, because nothing
// here is tested for null.
QLabel *labelOfRow(const QListWidget *list, int row, const char *objectName)
{
    return list->itemWidget(list->item(row))->findChild<QLabel *>(objectName);
}

} // namespace

void LogInWidget::initTurkeyWidget()
{
    TV_TRACE();
    auto *page = new QWidget(this);

    m_regionDescription = plainLabel("descriptionLabel", page);
    m_regionDescription->setWordWrap(true);

    m_regionSearch = new QLineEdit(page);
    m_regionSearch->setObjectName("m_regionSearch");
    m_regionSearch->setFixedHeight(searchHeight);
    Theme::dimPlaceholder(m_regionSearch);
    connect(m_regionSearch, &QLineEdit::textChanged, this, &LogInWidget::searchTextChanged);

    m_regionListWidget = new RowList(page);
    m_regionListWidget->setObjectName("m_regionListWidget");
    m_regionListWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_regionListWidget->setFixedHeight(listHeight);
    // Pressing a row leaves the keyboard focus where it was, for instance in the search field.
    m_regionListWidget->setFocusPolicy(Qt::NoFocus);
    connect(m_regionListWidget, &RowList::rowPressed, this, &LogInWidget::ListWidgetItemClicked);

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(pageMargins);
    grid->setSpacing(pageSpacing);
    grid->addWidget(m_regionDescription, 0, 0);
    grid->addWidget(m_regionSearch, 1, 0);
    grid->addWidget(m_regionListWidget, 2, 0);

    m_stackedLayout->insertWidget(RegionPage, page);
}

void LogInWidget::retranslateRegionPage()
{
    // Each tr() text is the key to its translations, so even a small change of wording loses them
    // until they are updated.
    m_regionDescription->setText(tr("To protect your data privacy and security, your printer's information will only "
                                    "be stored on a server in your region.")
                                 + "\r\n\r\n"
                                 + tr("Please make sure to select the region where you live.You cannot access your "
                                      "devices if you choose a new region."));
    m_regionSearch->setPlaceholderText(tr("Search for your region"));
}

void LogInWidget::setRegionList(const QStringList &list, const QString &current)
{
    TV_TRACE();
    m_regionListWidget->clear();
    for (const QString &region : list) {
        // Created with the list as parent, the item appends itself and belongs to the list.
        auto *item = new QListWidgetItem(m_regionListWidget);
        // The list does not measure the widget set on an item, so the row needs its size stated.
        item->setSizeHint(rowSize);
        m_regionListWidget->setItemWidget(item, regionRow(region, region == current));
        // If current is not in the list, no row is ticked or selected.
        if (region == current)
            m_regionListWidget->setCurrentItem(item);
    }
}

void LogInWidget::searchTextChanged(const QString &text)
{
    for (int row = 0; row < m_regionListWidget->count(); ++row) {
        const QString region = labelOfRow(m_regionListWidget, row, nameObject)->text();
        // Rows are hidden, not removed, so their numbers stay valid for a later press. "land"
        // keeps Finland and Poland, and an empty search shows all rows again.
        m_regionListWidget->setRowHidden(row, !region.contains(text, Qt::CaseInsensitive));
    }
}

void LogInWidget::ListWidgetItemClicked(QListWidgetItem *item)
{
    using control::MessageDialog;
    if (!m_netWork)
        return;

    // Remembered before the question, so that keepLastRegion knows which row to go back to.
    m_lastRegion = m_netWork->getCurrentRegion();
    // Taken before the dialog opens, since refilling the list while it is open would delete the
    // item.
    const int row = m_regionListWidget->row(item);

    auto *question = new MessageDialog(tr("Notice"), tr("You cannot access your devices if you choose a new region."),
                                       MessageDialog::No | MessageDialog::Yes, nullptr);
    // At shutdown this dialog is only closed: it belongs to the main window, which the host can keep.
    connect(this, &QDialog::finished, question, &QDialog::reject);

    // This widget can be destroyed while the question is open. Its members may be used afterwards
    // only if self is still set.
    const QPointer<LogInWidget> self(this);
    const int answer = runModal(question, this);
    if (!self)
        return;

    if (answer == MessageDialog::Yes)
        applyRegion(row);
    else
        keepLastRegion();
}

void LogInWidget::applyRegion(int row)
{
    // Goes through all rows, those hidden by a search included, so the old tick disappears
    // wherever it is.
    for (int other = 0; other < m_regionListWidget->count(); ++other)
        labelOfRow(m_regionListWidget, other, tickObject)->setVisible(other == row);

    m_lastRegion = labelOfRow(m_regionListWidget, row, nameObject)->text();
    qDebug() << "label ==" << m_lastRegion;
    // Must come before the change of page, because stackCurrentChanged then reads the region from
    // LoginApi to name the button.
    m_netWork->setCurrentRegion(m_lastRegion);

    m_regionListWidget->setCurrentRow(row);
    qDebug() << " index == " << m_regionListWidget->currentRow() << "size =" << m_regionListWidget->count();
    qDebug() << "m_netWork->getRegionList() = " << m_netWork->getRegionList();
    m_stackedLayout->setCurrentIndex(SignInPage);
}

void LogInWidget::keepLastRegion()
{
    const QStringList regions = m_netWork->getRegionList();
    // Relies on the list widget having been filled in the order of getRegionList, so that an index
    // there is also a row here. If no region was set, the index is -1 and the selection is
    // cleared.
    const int row = regions.indexOf(m_lastRegion);
    m_regionListWidget->setCurrentRow(row);
    qDebug() << "m_netWork->getRegionList() = " << regions << " current index =" << row;
}
