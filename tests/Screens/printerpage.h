#pragma once

#include "Common/theme.h"
#include "Control/loginapi.h"
#include "Screens/printcontrolpage.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStackedLayout>
#include <QTest>

#include <algorithm>

namespace Testing {

/// The page of an idle printer, on show, with the account that it talks to.
struct PrinterPage
{
    explicit PrinterPage(const QString &sn = "SN1", const QSharedPointer<LoginApi> &account = {})
        : api(account ? account : QSharedPointer<LoginApi>::create())
    {
        device->sn = sn;
        device->station_name = "Workshop";
        device->onlined = true;
        device->is_command = true;
        api->getDeviceObjectListRef().append(device);
        api->setCurrentDeviceObject(device);
        api->onlinedChanged(true);

        QObject::connect(api.data(), &LoginApi::send2GcodePreviewOpen, &window,
                         [this](const PluginMessageData &request) { previewRequests << request; });
        QObject::connect(api.data(), &LoginApi::messageBoxDialogSignal, &window,
                         [this](const QString &text) { notices << text; });

        Theme::apply(&window);
        page = new PrintControlPage(api, &window);
        page->setParameter(api, device);
        window.show();
    }

    /// The object name of what is shown beside the panel.
    QString shown() const { return page->layout()->findChild<QStackedLayout *>()->currentWidget()->objectName(); }

    /// Clicks the visible button with this text, and returns when the click has been handled.
    void click(const QString &text, QWidget *within = nullptr) const
    {
        const auto buttons = (within ? within : page.data())->findChildren<QAbstractButton *>();
        const auto found = std::find_if(buttons.begin(), buttons.end(), [&](const QAbstractButton *button) {
            return button->isVisible() && button->text() == text;
        });
        if (found == buttons.end())
            qFatal("No button shows \"%s\"", qPrintable(text));
        QTest::mouseClick(*found, Qt::LeftButton);
    }

    const QSharedPointer<LoginApi> api;
    const DeviceObjectPtr device = DeviceObjectPtr::create();
    QList<PluginMessageData> previewRequests;
    QStringList notices;
    QWidget window;
    QPointer<PrintControlPage> page;
};

} // namespace Testing
