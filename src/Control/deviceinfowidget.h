#pragma once

#include "Common/noticeid.h"
#include "Control/deviceobject.h"
#include "Control/printjobcontrols.h"
#include "Control/printjobtexts.h"
#include "host/bubblewidget.h"

#include <QJsonObject>
#include <QSharedPointer>

#include <optional>

class ElidedLabel;
class Line;
class LoginApi;
class ProgressBar;
class ProgressDialog;
class QDialog;
class QGridLayout;
class QLabel;
class QLayout;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;

/// The print-job panel of one printer: it shows the job, starts and controls it, and turns the printer's alerts and
/// answers into notices. It reads the shared printer model, and asks for everything else through LoginApi's signals.
///
/// A notice or a question runs a nested event loop, in which the printer can be removed and the panel with it. That
/// can happen within updateGui(), updateParams() and setCurrentDeviceInfo(), among others.
class DeviceInfoWidget : public control::BubbleWidget
{
    Q_OBJECT

public:
    explicit DeviceInfoWidget(QWidget *parent = nullptr);
    ~DeviceInfoWidget() override;

    /// To be called once, and before setCurrentDeviceInfo().
    void setLoginApi(QSharedPointer<LoginApi> loginApi);
    void setCurrentDeviceInfo(const DeviceObjectPtr &info);

    /// The name to show for the file in the host's preview.
    void setPreviewFile(const QString &fileName);
    void setPreviewFlag(bool flag);
    /// The file on the computer that Print sends in LocalGcodeFile mode.
    void setCurrentSelectLocalFile(const QString &path);
    /// Makes a file on the printer's storage the next job, and asks the printer about it.
    void setSelectedOnlineFile(const QString &path);

    /// Redraws every field. It is cheap when nothing has changed.
    void updateGui();
    /// Shows the status text and the buttons of a print state, and keeps track of how the job ends.
    void deviceStatusChanged(const mqtt_print_event_e &status);

    static QString getTimeStr(int seconds);

public slots:
    /// Handles alerts and answers and redraws, if this is the panel's printer and it has changed.
    void updateParams(DeviceObjectPtr info);

    // The totals of the file in the host's preview. They show at the next redraw.
    void setGcodeTimeSlot(float seconds);
    void setGcodeFilamentSlot(double grams);
    void setGcodeExtruderTargetTemperatureChangedSlot(float degrees);
    void setGcodeBedTargetTemperatureChangedSlot(float degrees);
    void setGCodeSpeedSlot(float speed);

    void exitEditingTemperatureSlot();
    void openNewGCodeSlot();
    /// A stored file's speed calls for no warning, so this shows nothing.
    void overspeedMessageBox(QString sn, int speed);
    void unzipProgressUpdateSlot();

signals:
    void printCtrlSignal(QString sn, QJsonObject object);
    /// Asks for a file on the computer to be sent to the printer, which then starts it by itself.
    void aKeyPrintSignal(QString sn, QString path);
    /// Asks the printer page to show a CurrentPage.
    void switchSelectFileSignal(int page);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void aboutBtnClicked();
    void cancelBtnClicked();
    void printBtnClicked();
    void stopBtnClicked();
    void pauseBtnClicked();
    void continueBtnClicked();
    void oneMoreBtnClicked();
    void finishBtnClicked();
    void editBtnClicked();
    void cancelEditClicked();
    void okEditClicked();

    void p2pTransferFileFinished(QString sn, QString result, QString extraMsg = QString());
    /// Closes the transfer's dialog without waiting for a result, when the state is false.
    void closeProgressDialog(bool state);
    void openUnzipProgressDialog();
    void closeUnzipProgressDialog();

private:
    // deviceinfowidget_layout.cpp
    void initGui();
    QWidget *createContent();
    void addHeading();
    void addStatusStack();
    void addTemperatureRows();
    Line *addLine();
    QLayout *createButtonRow();
    void setCaptions();

    // deviceinfowidget_display.cpp. The display operations fill in m_values, which showValues() puts on the labels.
    void reset();
    void displayJob();
    void displayProgress();
    void colourProgress();
    void displayLiveTemperatures();
    void displayRestingValues();
    void displayNextFile();
    void displayIdleGui();
    void displayTemperature(int nozzle, int heatBed);
    void displayGcodeInfo();
    void showValues();
    void warnOfExcessiveTargets();

    // deviceinfowidget_state.cpp
    bool finishLevelling(mqtt_print_event_e status);
    bool awaitsTransferredJob(mqtt_print_event_e status) const;
    void enterState(mqtt_print_event_e status);
    void enterLevelling();
    bool holdAbnormalEnd();
    void enterReady();
    void exceptionFinishedGui(bool finished);
    void changeControls(PrintJob::ControlChange change);

    // deviceinfowidget_alerts.cpp
    /// Each returns whether there was an alert to handle.
    bool deviceExceptionStatusChanged(const mqtt_marlin_alert_event_e &status);
    bool AIWarningStatusChanged(const mqtt_ai_alert_event_e &status);
    /// Returns whether the panel is to be redrawn.
    bool printCtrlFeedBack(int result);
    void offerLevelling();
    void messageBox(const QString &text, int id);
    /// Raises a notice, and returns whether the panel has outlived it.
    bool notify(NoticeId id);
    /// Runs a newly made question, and returns the user's choice unless the panel has gone meanwhile.
    std::optional<int> ask(QDialog *question);

    // deviceinfowidget_commands.cpp
    void printCtrl(int value, int printMode);
    bool isCurrentPrinter() const;
    /// After a refusal the panel may be gone.
    bool ctlPermissionsCheck();
    /// False as well when the panel has gone meanwhile.
    bool confirm(const QString &question);
    void forgetStoredFileSpeed();
    void returnToFileChoice();
    void setEditingTemperature(bool editing);

    // deviceinfowidget_transfer.cpp
    void startHostSlicedFile();
    void startTransfer();
    void markStarted();
    void markStartFailed();
    ProgressDialog *openProgressDialog(const QString &text);

    ElidedLabel *m_usrNameLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QPushButton *m_aboutBtn = nullptr;
    QLabel *m_statusPictureLabel = nullptr;
    ProgressBar *m_progressBar = nullptr;
    QStackedWidget *m_statusStack = nullptr;
    QLabel *m_printMissionLabel = nullptr;
    ElidedLabel *m_printDisplayLabel = nullptr;
    QLabel *m_timeAboutLabel = nullptr;
    QLabel *m_timeDisplayLabel = nullptr;
    QLabel *m_filamentLabel = nullptr;
    Line *m_filamentLine = nullptr;
    QLabel *m_filamentDisplayLabel = nullptr;
    QLabel *m_speedLabel = nullptr;
    QLabel *m_speedDisplayLabel = nullptr;
    QLabel *m_tempLabel = nullptr;
    QLabel *m_tempNozzleLabel = nullptr;
    QLabel *m_tempNozzleValueLabel = nullptr;
    QLabel *m_tempHeatBedLabel = nullptr;
    QLabel *m_tempHeatBedValueLabel = nullptr;
    QSpinBox *m_nozzleSpinBox = nullptr;
    QSpinBox *m_heatBedSpinBox = nullptr;
    QPushButton *m_editBtn = nullptr;
    QPushButton *m_cancelEditBtn = nullptr;
    QPushButton *m_okEditBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    QPushButton *m_printBtn = nullptr;
    QPushButton *m_stopBtn = nullptr;
    QPushButton *m_pauseBtn = nullptr;
    QPushButton *m_continueBtn = nullptr;
    QPushButton *m_oneMoreBtn = nullptr;
    QPushButton *m_finishBtn = nullptr;
    Line *m_pictureLine = nullptr;
    Line *m_jobLine = nullptr;
    Line *m_timeLine = nullptr;
    Line *m_speedLine = nullptr;
    Line *m_tempLine = nullptr;
    QGridLayout *m_contentLayout = nullptr;

    DeviceObjectPtr m_device;  ///< the very object in LoginApi's list
    DeviceObject m_lastDevice; ///< the printer as of the last update that was handled
    QSharedPointer<LoginApi> m_loginApi;

    PrintJob::Values m_values;
    bool m_onlinePictureShown = false;
    bool m_progressGreyed = false;

    ProgressDialog *m_transferDialog = nullptr;
    QString m_selectedOnlineFile;     ///< chosen on the printer's storage
    QString m_currentSelectLocalFile; ///< chosen on the computer, or being transferred
    QString m_hostSlicedFile;         ///< of the last one-click print for this printer
    bool m_previewFlag = false;
    bool m_jobClosed = false;         ///< the user is done with the last job
    bool m_exceptionFinished = false; ///< the job ended without a done or stopped state
    bool m_printRequested = false;    ///< a print was started here, and levelling has not been offered for it
    bool m_isNeedLevel = false;

    ProgressDialog *m_unzipDialog = nullptr;
    QTimer *m_unzipTimer = nullptr;
    float m_unzipProgress = 0; ///< in percent
    float m_unzipStep = 0;     ///< in percent per tick

    qint64 m_lastSec = -1; ///< when the last print command or transfer was started, in seconds since the epoch

    QString m_previewFile;
    float m_gcodeTime = 0;
    double m_gcodeFilament = 0;
    float m_gcodeNozzleTargetTemp = 0;
    float m_gcodeBedTargetTemp = 0;
    float m_gcodeSpeed = PrintJob::unknownSpeed;

    bool m_editingTemperature = false;
    bool m_finishBtnClicked = false;     ///< the last transfer has succeeded, or its dialog was closed early
    bool m_progressDialogClosed = false; ///< it was the latter
    bool m_printStarting = false;        ///< a print was started here, and the printer is not printing yet
    int m_nozzleWarnTemp = -1;           ///< the target, in degrees, that was last warned of
    int m_bedWarnTemp = -1;
    bool m_newGcodeOpened = false; ///< the host opened another file while the printer was idle or levelling
};
