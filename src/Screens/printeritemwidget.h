#pragma once

#include "Control/deviceobject.h"

#include <QWidget>

class QLabel;
class QTimer;

/// One printer in the main window's list: its status icon, a picture and its name.
class PrinterItemWidget : public QWidget
{
    Q_OBJECT

public:
    PrinterItemWidget(QWidget *parent, const DeviceObjectPtr &device);

    /// Shows the printer's present status and name. It runs for every notice, and does nothing while neither changes.
    void updateItem();

    /// The status icon's resource path; empty for no icon.
    static QString deviceStatusToIcon(bool online, mqtt_print_event_e status, mqtt_marlin_alert_event_e alert);
    static QString elideMiddleString(const QString &text, const QFont &font, int width);

signals:
    /// The pointer has rested on the item, whose top-right corner is at this point of the screen.
    void showTip(DeviceObjectPtr &info, QPoint ponit);
    void hideTip();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void showTipSlot();

private:
    DeviceObjectPtr m_device;
    QTimer *m_hoverTimer = nullptr;
    QPoint m_hoverPoint{-1, -1};
    QLabel *m_statusLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QString m_shownIcon;
    QString m_shownName;
};
