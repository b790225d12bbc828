#pragma once

#include "Control/deviceobject.h"

#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QPointer>

class DeviceTips;
class LoginApi;
class PrintControlPage;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedLayout;

/// For each notice that has an id, under its translated text and that id: whether it may still be shown.
using MessageMap = QMap<QPair<QString, int>, bool>;

/// The plugin's window: the user's printers on the left, the chosen printer's page on the right.
///
/// The host embeds and owns it, so it can outlive the controller that made it, or be destroyed first.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    /// Takes the account, and shows the printers that it already holds.
    void setInterface(const QSharedPointer<LoginApi> &api);
    void initPrintList(QList<DeviceObjectPtr> *list);

    /// Shows a printer's page and makes it the account's current printer, without announcing it. No row, or an
    /// unknown serial, shows the default page.
    void setCurrentIndex(QListWidgetItem *item);
    void setCurrentIndex(const QString &sn);

    /// The same, and has the account announce its new current printer.
    void setCurrentDeviceWidget(const DeviceObjectPtr &device);

    /// The serial of the printer whose page is on show; empty for the default page.
    QString shownDeviceSn() const;

    /// The row that the first printer took when it was added, or -1 while there is no printer. It does not follow
    /// the selection.
    int currentIndex() const;
    void setCurrentIndex(int index);

    /// The tips bubble's line about a printer.
    QString printerStatus(DeviceObjectPtr &info);

    /// The controller clears a notice's flag when it shows it, and sets them all with each printer list.
    MessageMap &getMessageMap();

public slots:
    void deviceStatusChanged(const DeviceObjectPtr &deviceObject);
    void addSingleDevice(const DeviceObjectPtr &deviceObject);

    /// Deletes the printer's page at once, with any dialog that it has open. If that page was on show, the first
    /// remaining printer becomes current; otherwise the current printer stays.
    void deleteDevice(const DeviceObjectPtr &deviceObject);

    void enableRefreshButton(bool enable);
    void showPrinterTips(DeviceObjectPtr &info, QPoint ponit);
    void hideTips();

signals:
    /// The user asked to close the window, which stays open.
    void backActionTriggered(bool checked = false);
    void loginWidgetDisplaySignal();
    void refreshBtnSignal();
    void currentChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void currentDeviceChanged(QListWidgetItem *item);
    void buttonRefreshSlots();

private:
    void initUi();
    QListWidgetItem *addRow(const DeviceObjectPtr &printer);
    PrintControlPage *addPage();
    void showDefaultPage();

    QListWidget *m_printerListWidget = nullptr;
    QStackedLayout *m_stackedLayout = nullptr; ///< the default page, then one page for each printer
    QSharedPointer<LoginApi> m_loginApi;
    QPushButton *m_buttonRefresh = nullptr;
    QPointer<DeviceTips> m_deviceTips; ///< a window of its own, owned by this one
    QHash<QString, QPair<QListWidgetItem *, PrintControlPage *>> m_deviceWidgets; ///< by serial
    int m_currentIndex = -1;
    MessageMap m_messageMap;
};
