/*
 * Puts a DeviceInfoWidget in a window with one printer and a prepared user profile, and plays both
 * the application around it and the user. The constructor connects recorders to LoginApi signals,
 * so what the panel asks for through them lands in lists that a test can compare. Methods such as
 * report() change the printer and then go through announce(), which makes the panel redraw, while
 * button(), text() and the like read the panel's child widgets. A timer answers modal questions,
 * because the test's own code is blocked while one is open.
 */
#include "tests/Control/panelrig.h"

#include "Common/theme.h"
#include "host/progressdialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QString nameOf(const QPushButton *button)
{
    return button->text().isEmpty() ? button->accessibleName() : button->text();
}

} // namespace

// window is declared before panel and so already exists here. It owns the panel, whose pointer
// turns null if the panel is deleted.
PanelRig::PanelRig()
    : panel(new DeviceInfoWidget(&window))
{
    printer->sn = "SN1";
    printer->station_name = "Workshop";
    printer->onlined = printer->is_command = true;

    const QVariantMap profile{{"data", QVariantMap{{"nick_name", "Ada"}, {"user_id", "u7"}}}};
    api->sethttpSelectData(ReplyMap::create(Replies{{SELECT_CMD_TYPE_USER_INFO, profile}}));
    api->getDeviceObjectListRef().append(printer);
    api->setCurrentDeviceObject(printer);
    api->onlinedChanged(true);

    const auto record = [this](const QString &sn, const auto &command) {
        // QJsonDocument can be built from an object or an array, so this one recorder serves both
        // kinds of signal.
        if (sn == printer->sn)
            commands << QJsonDocument(command).toJson(QJsonDocument::Compact);
    };
    const auto recordObject = [record](const QString &sn, const QJsonObject &object) { record(sn, object); };
    QObject::connect(api.data(), &LoginApi::printCtrlSignal, recordObject);
    QObject::connect(api.data(), &LoginApi::queryGCodeInfoSignal, recordObject);
    QObject::connect(api.data(), &LoginApi::setTemperatureArraySignal,
                     [record](const QString &sn, const QJsonArray &array) { record(sn, array); });
    QObject::connect(api.data(), &LoginApi::printCtrlLoaclComputerGcodeSignal,
                     [this](const QString &sn, const QString &path) {
                         if (sn == printer->sn)
                             transfers << path;
                     });
    QObject::connect(api.data(), &LoginApi::messageBoxDialogSignal, [this](const QString &text, int id) {
        notices << text;
        noticeIds << id;
        meanwhile();
    });
    m_user.callOnTimeout([this] { answerQuestion(); });
    m_user.start(1);

    Theme::apply(&window);
    panel->setFixedWidth(285);
    (new QHBoxLayout(&window))->addWidget(panel);
    // The recorders are connected by now, so requests made during this setup are recorded too.
    panel->setLoginApi(api);
    panel->setCurrentDeviceInfo(printer);
    window.show();
    announce();
}

void PanelRig::answerQuestion()
{
    auto *question = qobject_cast<control::MessageDialog *>(QApplication::activeModalWidget());
    if (!question)
        return;
    // The text is taken first, because meanwhile() may delete the panel and the question with it.
    questions << question->text();
    meanwhile();
    // A question does not outlast its panel, so there is nothing left to answer then.
    if (panel)
        question->done(answer);
}

void PanelRig::announce()
{
    emit api->updateDeviceObjectSignal(printer);
    if (panel)
        panel->updateGui();
}

void PanelRig::report(mqtt_print_event_e status)
{
    printer->deviceStatus = status;
    announce();
}

void PanelRig::chooseLocalFile(const QString &path)
{
    panel->setCurrentSelectLocalFile(path);
    printer->printMode = LocalGcodeFile;
    announce();
}

void PanelRig::oneClickPrint(const QString &path)
{
    api->setCurrentTransferFile(path, 250);
    printer->printMode = HostSlicedFile;
    emit api->printCtrlPreviewGCodeSignal();
}

void PanelRig::endTransfer(const QString &result, const QString &sn)
{
    emit api->closeP2PTransferFileProgress(sn, result);
    // Delivers queued calls and events at once, so a test need not run the event loop to see the
    // outcome.
    QCoreApplication::sendPostedEvents();
}

QPushButton *PanelRig::button(const QString &name) const
{
    for (QPushButton *button : panel->findChildren<QPushButton *>()) {
        // A dialog can be a child of the panel too; its buttons have another window and are
        // skipped.
        if (nameOf(button) == name && button->window() == &window)
            return button;
    }
    qFatal("The panel has no button %s", qPrintable(name));
}

void PanelRig::click(const QString &name) const
{
    button(name)->click();
}

QString PanelRig::buttons() const
{
    QStringList names;
    // An enabled Pause and a disabled Stop would give "Pause (Stop)".
    for (const QPushButton *button : panel->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->isVisible())
            names << (button->isEnabled() ? nameOf(button) : '(' + nameOf(button) + ')');
    }
    return names.join(' ');
}

QString PanelRig::text(const char *labelName) const
{
    // The label must exist, since the result of the search is used as it is.
    return panel->findChild<QLabel *>(labelName)->text();
}

QString PanelRig::status() const
{
    for (const QLabel *label : panel->findChildren<QLabel *>()) {
        if (label->property("role") == "status")
            return label->text();
    }
    return {};
}

QStringList PanelRig::values() const
{
    return {text("m_printDisplayLabel"),    text("m_timeDisplayLabel"),      text("m_speedDisplayLabel"),
            text("m_tempNozzleValueLabel"), text("m_tempHeatBedValueLabel"), text("m_filamentDisplayLabel")};
}

ProgressDialog *PanelRig::progressDialog() const
{
    for (ProgressDialog *dialog : panel->findChildren<ProgressDialog *>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
