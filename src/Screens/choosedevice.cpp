#include "Screens/choosedevice.h"

#include "Common/theme.h"
#include "Control/rowlist.h"
#include "host/titlewidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>

namespace {

constexpr QSize dialogSize(400, 362);
constexpr char dialogColour[] = "#404249";
constexpr int cornerRadius = 16;
constexpr int padding = 16;
constexpr int contentSpacing = 9;
constexpr QSize rowSize(314, 60);
constexpr QSize rowIconSize(60, 60);
constexpr int rowSpacing = 8;
constexpr QSize buttonSize(170, 32);
constexpr int serialRole = Qt::UserRole + 1;

} // namespace

ChooseDevice::ChooseDevice(QWidget *parent)
    : RadiusDialog(parent)
{
    Theme::apply(this);
    initUi();
    retranslateUi();
}

void ChooseDevice::initUi()
{
    setBackgroundColor(QColor(dialogColour));
    setRadius(cornerRadius);
    setFixedSize(dialogSize);

    m_titleWidget = new TitleWidget(this);
    m_titleWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_titleWidget->setBackgroundColor(QColor(dialogColour));
    connect(m_titleWidget, &TitleWidget::closeCurrentWidget, this, &ChooseDevice::closeWidget);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, padding);
    column->setSpacing(padding);
    column->addWidget(m_titleWidget);
    column->addLayout(buildContent());
}

QLayout *ChooseDevice::buildContent()
{
    m_deviceListWidget = new RowList(this);
    m_deviceListWidget->setObjectName("m_deviceListWidget");
    m_deviceListWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_deviceListWidget->setIconSize(rowIconSize);
    m_deviceListWidget->setSpacing(rowSpacing);
    m_deviceListWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_deviceListWidget->setFocusPolicy(Qt::NoFocus);
    connect(m_deviceListWidget, &RowList::rowClicked, this, &ChooseDevice::itemClickedSlot);

    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName("cancelButton");
    m_cancelButton->setFixedSize(buttonSize);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChooseDevice::closeWidget);

    m_printBtn = new QPushButton(this);
    m_printBtn->setObjectName("m_printBtn");
    m_printBtn->setFixedSize(buttonSize);
    m_printBtn->setEnabled(false);
    connect(m_printBtn, &QPushButton::clicked, this, &ChooseDevice::print);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(padding, 0, padding, 0);
    grid->setSpacing(contentSpacing);
    grid->addWidget(m_deviceListWidget, 0, 0, 1, 2);
    grid->addWidget(m_cancelButton, 1, 0);
    grid->addWidget(m_printBtn, 1, 1);
    return grid;
}

void ChooseDevice::retranslateUi()
{
    m_titleWidget->setTitle(tr("My Printer"));
    m_cancelButton->setText(tr("Cancel"));
    m_printBtn->setText(tr("Print"));
}

void ChooseDevice::setDeviceList(const QList<DeviceObjectPtr> &list)
{
    const QPixmap picture(":/images/device_detail_img.png");
    QIcon icon(picture);
    // Left to itself, the style would tint the selected row's picture with the host's highlight colour.
    icon.addPixmap(picture, QIcon::Selected);

    m_deviceListWidget->clear();
    for (const DeviceObjectPtr &printer : list) {
        auto *row = new QListWidgetItem(icon, printer->station_name, m_deviceListWidget);
        row->setData(serialRole, printer->sn);
        row->setSizeHint(rowSize);
    }
}

void ChooseDevice::enablePrintBtnSlot(bool enable)
{
    m_printBtn->setEnabled(enable);
}

void ChooseDevice::closeWidget()
{
    close();
}

void ChooseDevice::print()
{
    if (const QListWidgetItem *row = m_deviceListWidget->currentItem())
        emit printButtonClicked(row->data(serialRole).toString());
}

void ChooseDevice::itemClickedSlot(QListWidgetItem *item)
{
    emit itemClickedSignal(item->data(serialRole).toString());
}

void ChooseDevice::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    RadiusDialog::changeEvent(event);
}
