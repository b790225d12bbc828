/*
 * Runs an application update from the request to the report of its result. The entry points record
 * the phase and the flags, ask the cloud for an offer, and join the downloader to the progress
 * dialog. handleUpdateReply() later reads updatePhase and the downloader's automatic flag, so both
 * are set before the request goes out. No check starts here unless the downloader reports that it
 * is stopped. A finished download comes back through downloadFiniedSlot(), which closes the dialog
 * and tells the host.
 */
#include "Network/qnetworkobject.h"

#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Http/qhttpsdownload.h"
#include "Screens/mainwindow.h"
#include "Screens/updatewidget.h"

#include <QDateTime>
#include <QTimer>

void QNetworkObject::autoUpdate(const QString &version, int phase, bool startUp, bool preferenceShow,
                                bool languageChange, bool autoDownload)
{
    TV_TRACE();
    GeneralWidgetShow = preferenceShow;
    updatePhase = phase;
    updateDo = autoDownload;
    httpsDownload->setAutoDownload(autoDownload);
    TV_LOG() << "updatePhase:" << phase << "    startUp:" << int(startUp) << "    check:" << int(autoDownload)
             << "    GeneralWidgetShow:" << int(preferenceShow) << "    isLanguageChange:" << int(languageChange);

    // With neither startUp nor autoDownload set, nothing is requested and no dialog is made; the
    // phase and the flags above still change.
    if (httpsDownload->getStopStatus() && (startUp || autoDownload)) {
        checkForUpdate(version);
        followDownloads(Qt::AutoConnection);
        if (!updateWidget)
            createUpdateWidget(updateWidgetParent(preferenceShow));
        // At start-up and on a language change the dialog is made but stays hidden, already
        // connected to the progress signal.
        if (!startUp && !languageChange)
            updateWidget->open();
    }
    if (updatePhase == DownloadPhase && updateWidget)
        updateWidget->setVersion(serverVersion);
}

void QNetworkObject::manualUpdate(const QString &version, int phase, bool preferenceShow)
{
    TV_TRACE();
    qDebug() << "manualUpdate current version: " << version;
    updatePhase = phase;
    GeneralWidgetShow = preferenceShow;

    if (httpsDownload->getStopStatus()) {
        // Makes downloadFiniedSlot() report through selectFromUpdateSignal. updateDo is left
        // alone, so that the flag can be restored afterwards.
        httpsDownload->setAutoDownload(false);
        checkForUpdate(version);
        followDownloads(Qt::QueuedConnection);
        // The dialog is not opened here: downloadOffer() does that once there is something to
        // download.
        if (updateWidget)
            updateWidget->resetValue();
        else
            createUpdateWidget(updateWidgetParent(true));
    } else if (updateWidget) {
        // A download is running, so its dialog is shown again and no second request is sent.
        reopenUpdateWidget();
    }
    if (updatePhase == DownloadPhase && updateWidget)
        updateWidget->setVersion(serverVersion);
}

void QNetworkObject::timerCheckDownload()
{
    TV_TRACE();
    // In this phase considerOffer() announces a newer version instead of downloading it.
    updatePhase = AnnouncePhase;
    if (httpsDownload->getStopStatus())
        selectOTAInformation();
}

void QNetworkObject::stopAutoCheckServerVersion()
{
    TV_TRACE();
    qDebug() << "stopAutoCheckServerVersion";
    updateTimer->stop();
}

void QNetworkObject::stopUpdateWidget()
{
    TV_TRACE();
    emit checkUpdateBackSignal();
}

void QNetworkObject::downloadFiniedSlot(int success, const QString &fileName)
{
    TV_TRACE();
    if (updateWidget)
        updateWidget->close();

    // The host may start the installer, and shut the plugin down, as soon as it hears of it.
    const QPointer alive(this);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    constexpr int started = 1;
    if (httpsDownload->getAutoDownload())
        emit autoUpdateCmdFeedbackSignal(now, httpsDownload->getVersion(), started, fileName, success);
    else
        emit selectFromUpdateSignal(now, httpsDownload->getVersion(), fileName, success);
    if (!alive)
        return;

    // Puts back the flag from the last autoUpdate(), which manualUpdate() may have cleared. It
    // must follow the branch above, which still reads the flag of the finished download.
    httpsDownload->setAutoDownload(updateDo);
    TV_LOG() << "," << fileName << "," << success;
    emit checkUpdateBackSignal();
}

void QNetworkObject::checkForUpdate(const QString &runningVersion)
{
    m_loginApi->setAppVersion(runningVersion);
    selectOTAInformation();
}

void QNetworkObject::followDownloads(Qt::ConnectionType type)
{
    // Without UniqueConnection, repeated checks would add connections and one download would be
    // reported several times. The first connection also keeps its type: a later call with another
    // type changes nothing.
    connect(httpsDownload, &QHttpsDownload::signalReplyFinished, this, &QNetworkObject::downloadFiniedSlot,
            Qt::ConnectionType(type | Qt::UniqueConnection));
}

// Both callers make sure that no dialog exists yet. Direct slots run in the order of connection,
// so the stop button ends the download before the host is told.
void QNetworkObject::createUpdateWidget(QWidget *parent)
{
    updateWidget = new UpdateWidget(parent);
    connect(httpsDownload, &QHttpsDownload::signalDownloadProcess, updateWidget, &UpdateWidget::setValue);
    connect(updateWidget, &UpdateWidget::stopButtonClicked, httpsDownload, &QHttpsDownload::closeDownload);
    connect(updateWidget, &UpdateWidget::stopButtonClicked, updateWidget, &QWidget::close);
    connect(updateWidget, &UpdateWidget::stopButtonClicked, this, &QNetworkObject::stopUpdateWidget);
    connect(this, &QNetworkObject::closeAllWidgetSignal, updateWidget, &QWidget::close);
}

void QNetworkObject::reopenUpdateWidget()
{
    // Without its flags the dialog would become an ordinary child of its new parent.
    updateWidget->setParent(updateWidgetParent(GeneralWidgetShow), updateWidget->windowFlags());
    updateWidget->open();
}

// For the preferences, climbs three parents up from mainWindow and searches there for
// "GeneralWidget". If the chain ends sooner, mainWindow is returned; if the search finds nothing,
// the result is null.
QWidget *QNetworkObject::updateWidgetParent(bool inPreferences) const
{
    if (!inPreferences)
        return mainWindow;

    constexpr int levelsBelowHostWindow = 3;
    QWidget *hostWindow = mainWindow;
    for (int level = 0; hostWindow && level < levelsBelowHostWindow; ++level)
        hostWindow = hostWindow->parentWidget();
    return hostWindow ? hostWindow->findChild<QWidget *>("GeneralWidget") : mainWindow.data();
}
