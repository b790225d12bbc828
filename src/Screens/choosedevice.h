#pragma once

#include "Control/deviceobject.h"
#include "host/radiusdialog.h"

class QListWidgetItem;
class QPushButton;
class RowList;
class TitleWidget;

/// Asks which printer is to print the sliced file. It only reports clicks: the controller decides whether that
/// printer can print, and closes the dialog when the print starts. Every way of closing it emits rejected().
class ChooseDevice : public RadiusDialog
{
    Q_OBJECT

public:
    explicit ChooseDevice(QWidget *parent = nullptr);

    /// Replaces the rows, and leaves the Print button as it is.
    void setDeviceList(const QList<DeviceObjectPtr> &list);

public slots:
    void enablePrintBtnSlot(bool enable);

signals:
    /// Both carry the printer's serial.
    void printButtonClicked(const QString &deviceId);
    void itemClickedSignal(const QString &name);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void closeWidget();
    void print();
    void itemClickedSlot(QListWidgetItem *item);

private:
    void initUi();
    QLayout *buildContent();
    void retranslateUi();

    RowList *m_deviceListWidget = nullptr;
    QPushButton *m_printBtn = nullptr;
    TitleWidget *m_titleWidget = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
