#pragma once

#include "Common/currentpage.h"
#include "Control/deviceobject.h"

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

class DeviceInfoWidget;
class fdmRpcWrapper;
class LoginApi;
class OnlinePathWidgt;
class ProgressDialog;
class QGridLayout;
class QLabel;
class QProcess;
class QRemoteObjectHost;
class QStackedLayout;
class QToolButton;

/// One printer's screen: the print-job panel on the left, and on the right the page that suits the printer's state.
///
/// Whatever redraws the panel or raises a notice can run a modal dialog, during which the printer can be removed and
/// this page destroyed.
class PrintControlPage : public QWidget
{
    Q_OBJECT

public:
    /// With an account object, the page asks the host for a G-code preview at once.
    explicit PrintControlPage(QSharedPointer<LoginApi> loginApi, QWidget *parent = nullptr,
                              CurrentPage page = AddDevicePage);
    ~PrintControlPage() override;

    /// Attaches the account object and the printer, unless either is null. To be called once.
    void setParameter(QSharedPointer<LoginApi> loginApi, const DeviceObjectPtr &device);
    void setDeviceInfoLoginApi(QSharedPointer<LoginApi> loginApi);
    void setCurrentDevice(const DeviceObjectPtr &device);
    QString getCurrentDeviceSn() const;

    /// Shows the page that the printer's state calls for.
    void updateDeviceState();
    void setCurrentPageIndex(CurrentPage page);
    static CurrentPage deviceStatusToPage(bool online, mqtt_print_event_e status, PrintMode mode);

    /// Enters a page into the page table, under the table's present size.
    void addIndex(int page);
    /// Where a page lies in the stack, or -1.
    int getStackLayoutIndex(int page) const;

    /// Raises a notice, and returns when it has been closed or dropped. The id is a NoticeId or -1.
    void messageBox(const QString &text, int id = -1);

    /// Loads a G-code file into the host's preview behind a modal dialog, and makes it the printer's next job.
    void openGodefile(const QString &path);
    /// Unpacks an archived G-code file. Returns the path of the G-code within, or an empty text on any failure.
    QString parseCurrentPath(const QString &filePath);
    /// Empties a directory without following links, and removes it unless it is the unpack root.
    bool removeTcodeFile(const QString &path);

    /// Sorts a printer's file list, newest first.
    static void sortVariant(QVariant &list);
    /// Merges the pages of a printer's file list, newest first.
    static void sortVariantList2Variant(const QList<QVariant> &pages, QVariant &result);

signals:
    /// The main window's refresh, passed on to the panel.
    void refreshDeviceSignal();
    void printCtlGcodeSignal(const QString &sn, const QJsonObject &object);

public slots:
    /// Shows a CurrentPage and redraws the panel. A page that does not exist, or not yet, changes nothing.
    void switchSelectWidget(int page);
    void openSelectedFileWidget(const QString &sn);
    /// A file list has arrived. The mode is its FileStorage.
    void queryDeviceFileListFeedBackSlot(const QString &sn, int mode = InternalStorage);
    void selectedFileSuccess(QString filePath);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void chooseLocalFile();
    void chooseOnlinePath();
    void localOrUsbChanged(int index);

private:
    // printcontrolpage_pages.cpp
    void initAddDevicePage();
    void initNetworkOutPage();
    void initchooseFilePage();
    void initGcodeModelIsVaild();
    QWidget *addPage(CurrentPage page, const QString &objectName);
    void setGcodeModelIsVaildPixmap();
    void retranslate();

    // printcontrolpage_preview.cpp
    static QString getPipeUURL();
    void initGcodeSection();
    void embedPreview(const QVariant &wid);
    void passStatisticsToPanel();

    // printcontrolpage_localfile.cpp
    QString askForLocalFile();
    void reportOpenError();
    bool unpack(const QString &archivePath, const QString &directory);

    // printcontrolpage_filelists.cpp
    void gatherListPage(int mode);
    void showFileList(int mode, const QVariant &list);
    void finishListQuery(int mode);

    QPointer<QWidget> m_gcodePreviewWidget; ///< made by the host, and null until it arrives
    OnlinePathWidgt *m_onlinePathWidget = nullptr;
    bool listQueryOpen = false; ///< the picker's tabs may still ask the printer for their lists
    DeviceInfoWidget *m_deviceInfoWidget = nullptr;
    QWidget *m_addDevicePage = nullptr;
    QWidget *m_networkOutPage = nullptr;
    QWidget *m_chooseFilePage = nullptr;
    QPointer<ProgressDialog> m_loadGcodeDialog;
    QGridLayout *m_gridLayout = nullptr;
    QStackedLayout *m_stackedLayout = nullptr;

    QSharedPointer<LoginApi> m_loginApi;
    DeviceObjectPtr m_currentDevice;

    fdmRpcWrapper *m_fdmRpcWrapper = nullptr;
    QRemoteObjectHost *m_remoteObjectHost = nullptr;
    QString m_hostUrl;

    QHash<int, int> m_pageStackIndex; ///< from CurrentPage to the index in m_stackedLayout

    const QString m_gcodeSuffix = "gcode";
    QString m_tcodeRootDir; ///< empty until this page first unpacks an archive
    std::unique_ptr<QProcess> m_tarProcess;

    QLabel *m_addDeviceTitleLabel = nullptr;
    QLabel *m_networkOutTitleLabel = nullptr;
    QLabel *m_networkOutLoadLabel = nullptr;
    QLabel *m_networkOutTextLabel = nullptr;
    QLabel *m_titleChooseFile = nullptr;
    QLabel *m_descriptionChooseFile = nullptr;
    QToolButton *m_chooseLocalFileButton = nullptr;
    QToolButton *m_chooseOnlinePathButton = nullptr;
    QLabel *m_addDeviceLoadLabel = nullptr;
    QLabel *m_addPrinterPictureLabel = nullptr;
    QLabel *m_addDeviceTextLabel = nullptr;
    QLabel *m_gcodeModelIsVaildLabel = nullptr;
};
