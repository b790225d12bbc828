/*
 * Puts one device's status icon, picture and name in a column, and asks for a tip when the pointer
 * rests on it. updateItem() reads the shared device object and touches a label only where the
 * value differs from the one last shown. Entering the item starts a timer, whose timeout emits
 * showTip(); leaving stops the timer and emits hideTip().
 */
#include "Screens/printeritemwidget.h"

#include "Common/trace.h"
#include "Control/labels.h"
#include "Screens/printerstatus.h"
#include "host/line.h"

#include <QGridLayout>
#include <QTimer>

namespace {

constexpr QMargins itemMargins(8, 8, 8, 12);
constexpr QSize statusSize(16, 16);
constexpr QSize pictureSize(63, 66);
constexpr QMargins nameMargins(2, 2, 2, 2);
constexpr int nameLabelWidth = 105;
constexpr int nameTextWidth = 103;
constexpr char lineColour[] = "#FFFFFF";
constexpr int hoverDelay = 1000;

} // namespace

PrinterItemWidget::PrinterItemWidget(QWidget *parent, const DeviceObjectPtr &device)
    : QWidget(parent)
    , m_device(device)
    , m_hoverTimer(new QTimer(this))
{
    TV_TRACE();
    m_statusLabel = pictureLabel(QString(), statusSize, this);
    m_statusLabel->setObjectName("statusLabel");

    QLabel *picture = pictureLabel(":/images/device_detail_img.png", pictureSize, this);
    picture->setObjectName("iconLabel");

    m_nameLabel = plainLabel("labelPainterName", this);
    m_nameLabel->setMaximumWidth(nameLabelWidth);
    m_nameLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    // The name is measured in the style sheet's font, which a label takes on only when it is polished.
    m_nameLabel->ensurePolished();
    m_nameLabel->setContentsMargins(nameMargins);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(itemMargins);
    grid->setSpacing(0);
    grid->addWidget(m_statusLabel, 0, 0, Qt::AlignRight);
    grid->addWidget(picture, 1, 0, Qt::AlignHCenter);
    grid->addWidget(m_nameLabel, 2, 0, Qt::AlignHCenter);
    grid->addWidget(new Line(this, lineColour, QFrame::HLine), 3, 0, Qt::AlignHCenter);

    connect(m_hoverTimer, &QTimer::timeout, this, &PrinterItemWidget::showTipSlot);
    updateItem();
}

void PrinterItemWidget::updateItem()
{
    const QString icon = deviceStatusToIcon(m_device->onlined, m_device->deviceStatus, m_device->marlinAlert);
    // m_shownIcon starts out empty, so a device whose first icon path is empty sets no pixmap. If
    // the path becomes empty later, QPixmap turns it into a null pixmap, which clears the label.
    if (icon != m_shownIcon) {
        m_shownIcon = icon;
        m_statusLabel->setPixmap(QPixmap(icon));
    }
    // The full name is compared, because the label's own text may have been shortened.
    if (m_device->station_name != m_shownName) {
        m_shownName = m_device->station_name;
        m_nameLabel->setText(elideMiddleString(m_shownName, m_nameLabel->font(), nameTextWidth));
    }
}

QString PrinterItemWidget::deviceStatusToIcon(bool online, mqtt_print_event_e status, mqtt_marlin_alert_event_e alert)
{
    return QLatin1String(printerStatusOf(online, status, alert).icon);
}

QString PrinterItemWidget::elideMiddleString(const QString &text, const QFont &font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideMiddle, width);
}

void PrinterItemWidget::enterEvent(QEvent * /*event*/)
{
    // The corner is taken on entry and kept until the timeout: an item 120 wide at (200, 300) on
    // the screen gives (320, 300).
    m_hoverPoint = mapToGlobal(QPoint(width(), 0));
    m_hoverTimer->start(hoverDelay);
}

void PrinterItemWidget::leaveEvent(QEvent * /*event*/)
{
    m_hoverTimer->stop();
    emit hideTip();
}

void PrinterItemWidget::showTipSlot()
{
    // A QTimer repeats by default, so without this the tip would be asked for again every second.
    m_hoverTimer->stop();
    qDebug() << "showPrinterTips signals  name == " << m_device->station_name;
    emit showTip(m_device, m_hoverPoint);
}
