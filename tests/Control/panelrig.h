#pragma once

#include "Control/deviceinfowidget.h"
#include "Control/loginapi.h"
#include "host/messagedialog.h"

#include <QPointer>
#include <QTimer>

#include <functional>

class ProgressDialog;
class QPushButton;

/// A print-job panel on show, for an online printer of a real account, with a record of all that it asks for.
struct PanelRig
{
    PanelRig();

    /// Announces the printer as it now is, and redraws as the printer's page does.
    void announce();
    void report(mqtt_print_event_e status);
    void chooseLocalFile(const QString &path);
    void oneClickPrint(const QString &path);
    /// Announces a transfer's result, and lets the panel handle it.
    void endTransfer(const QString &result, const QString &sn = "SN1");

    /// By its text, or its accessible name if it has only a picture.
    QPushButton *button(const QString &name) const;
    void click(const QString &name) const;
    /// The buttons at the foot that are on show, the disabled ones in brackets.
    QString buttons() const;
    QString text(const char *labelName) const;
    QString status() const;
    /// Job, time, speed, nozzle, heatbed and filament.
    QStringList values() const;
    ProgressDialog *progressDialog() const;

    const QSharedPointer<LoginApi> api = QSharedPointer<LoginApi>::create();
    const DeviceObjectPtr printer = DeviceObjectPtr::create();
    QWidget window;
    QPointer<DeviceInfoWidget> panel;

    QStringList notices;
    QList<int> noticeIds;
    QStringList questions;
    QStringList commands;  ///< to this printer, as compact JSON
    QStringList transfers; ///< the paths to be sent to this printer

    int answer = control::MessageDialog::Confirm;
    /// Runs within each notice and each question.
    std::function<void()> meanwhile = [] {};

private:
    void answerQuestion();

    QTimer m_user;
};
