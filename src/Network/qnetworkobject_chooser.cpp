#include "Network/qnetworkobject.h"

#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Control/loginwidget.h"
#include "Screens/choosedevice.h"
#include "Screens/mainwindow.h"

#include <algorithm>

void QNetworkObject::aKeyPrint(const QString &file, int maxSpeed)
{
    TV_TRACE();
    TV_LOG() << "Network DEVICELIST_WIDGET_DISPLAY.";
    m_loginApi->setCurrentTransferFile(file, maxSpeed);

    const bool signedIn = m_loginApi->isLoggedin();
    m_loginApi->kestrafabPrint = signedIn ? LoginApi::ChooserWaiting : LoginApi::ChooserNotWaiting;
    if (signedIn)
        createChooseDeviceList();
    else
        loginWidgetShow();
}

void QNetworkObject::createChooseDeviceList()
{
    TV_TRACE();
    if (!chooseDevice) {
        chooseDevice = new ChooseDevice(container());
        connect(chooseDevice, &ChooseDevice::printButtonClicked, this, &QNetworkObject::aKeyToPrintSlot);
        connect(chooseDevice, &ChooseDevice::itemClickedSignal, this, &QNetworkObject::printBtnIsEnableSlot);
        connect(this, &QNetworkObject::enablePrintBtnSignal, chooseDevice, &ChooseDevice::enablePrintBtnSlot);
        connect(this, &QNetworkObject::closeAllWidgetSignal, chooseDevice, &QWidget::close);
        // A click on a row makes that printer current, and only the current printer's buttons work.
        connect(chooseDevice, &QDialog::rejected, this, &QNetworkObject::makeShownPrinterCurrent);
    }
    m_chooserFile = m_loginApi->getCurrentTransferFileName();
    selectPrintList();
}

void QNetworkObject::serveWaitingChooser()
{
    TV_LOG() << "chooseDevice: " << chooseDevice.data()
             << ", m_loginApi->kestrafabPrint: " << m_loginApi->kestrafabPrint;
    if (!chooseDevice || m_loginApi->kestrafabPrint != LoginApi::ChooserWaiting)
        return;
    m_loginApi->kestrafabPrint = LoginApi::ChooserNotWaiting;

    const QList<DeviceObjectPtr> printers = m_loginApi->getDeviceObjectListRef();
    if (printers.isEmpty()) {
        const QString text = tr("No printer available. Add a new printer via the Kestrafab App.");
        TV_LOG() << text;
        chooseDevice->close();
        messageBox(text);
        return;
    }

    TV_LOG() << "flush devices size: " << printers.size();
    chooseDevice->setDeviceList(printers);
    emit enablePrintBtnSignal(std::any_of(printers.begin(), printers.end(), [](const DeviceObjectPtr &printer) {
        return isIdle(printer->deviceStatus);
    }));
    chooseDevice->open();
}

void QNetworkObject::printBtnIsEnableSlot(const QString &sn)
{
    TV_TRACE();
    const QPointer<QNetworkObject> self(this);
    const bool usable = akeyPrintMqttDataHandle(sn);
    if (self)
        emit enablePrintBtnSignal(usable);
}

bool QNetworkObject::akeyPrintMqttDataHandle(const QString &sn)
{
    TV_TRACE();
    const DeviceObjectPtr printer = m_loginApi->findDeviceObject(sn);
    if (!printer || !printer->onlined || !isIdle(printer->deviceStatus)) {
        messageBox(tr("Failed to start the print. Try again."));
        return false;
    }
    m_loginApi->setCurrentDeviceObject(printer);
    return true;
}

void QNetworkObject::aKeyToPrintSlot(const QString &sn)
{
    TV_TRACE();
    TV_LOG() << "Current deviceName: " << sn;
    if (!m_loginApi->isLoggedin()) {
        loginWidgetShow();
        if (loginWidget)
            loginWidget->m_aKeyPrintPending = true;
        return;
    }
    if (firstDeviceList)
        return;

    // A request that came while the chooser was open is served too, and must not open it again.
    m_loginApi->kestrafabPrint = LoginApi::ChooserNotWaiting;
    if (chooseDevice)
        chooseDevice->close();
    emit switchNetworkWidgetSignal();

    const DeviceObjectPtr printer = m_loginApi->findDeviceObject(sn);
    if (!printer || !mainWindow)
        return;
    // A print from a printer's page may have replaced the file while the chooser waited for its list.
    m_loginApi->setCurrentTransferFile(m_chooserFile, m_loginApi->getCurrentDeviceMaxSpeed());
    printer->printMode = HostSlicedFile;
    mainWindow->setCurrentDeviceWidget(printer);
    m_loginApi->setCurrentDeviceObject(printer);
    // Every panel hears this, and the current printer's acts.
    emit m_loginApi->printCtrlPreviewGCodeSignal();
}

void QNetworkObject::on_selectPrintList(const QString &)
{
    TV_TRACE();
}

void QNetworkObject::sendFile(const QString &)
{
    TV_TRACE();
}

void QNetworkObject::compressFilesWithPassword() {}
