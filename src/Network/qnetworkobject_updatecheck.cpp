/*
 * Asks the cloud for an application update and acts on the answer. selectOTAInformation() sends
 * the request, and handleUpdateReply() sorts the reply into failure, no offer or offer.
 * considerOffer() stores the offer for the host, has outdated installers removed and compares the
 * versions. If a download is needed, updatePhase decides whether the version is announced or
 * passed to downloadOffer(). Outcomes reach the host as signals, whose slots may delete this
 * object.
 */
#include "Network/qnetworkobject.h"

#include "Common/redaction.h"
#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Http/qhttpsdownload.h"
#include "Network/installers.h"
#include "Network/versionorder.h"
#include "Screens/updatewidget.h"

#include <QDir>
#include <QSettings>

namespace {

// The two versions that the host keeps in its settings.
struct HostVersions
{
    // Both texts are read when the struct is built, so an instance is a snapshot and later changes
    // need a new one.
    const QString application = QSettings().value("appVer").toString();
    const QString lastInstalled = QSettings().value("RecentInstallNetworkVersion").toString();

    // "V1.2.3" against "1.2.3" gives 0 and counts as up to date. An empty text gives -999 and does
    // not.
    bool isUpToDate() const { return compareVersions(application, lastInstalled) >= SameVersion; }
};

// A member that the offer lacks is stored as an empty text or as false, so nothing of an earlier
// offer lingers.
void storeForHost(const QVariantMap &offer)
{
    const QString releaseNote = offer.value("release_note").toString();
    const bool forced = offer.value("is_forced").toBool();
    TV_LOG() << "releaseNote: " << releaseNote;
    qDebug() << "datasMap.find().value().toBool(): " << forced;

    QSettings settings;
    settings.setValue("release_note", releaseNote);
    settings.setValue("is_forced", forced);
    settings.sync();
}

} // namespace

int QNetworkObject::versionCompare(const QString &first, const QString &second)
{
    return compareVersions(first, second);
}

void QNetworkObject::selectOTAInformation()
{
    TV_TRACE();
    const QJsonObject body{{"app_name", "Kestrafab_Mac"},
                           {"app_version", m_loginApi->getMVersion()},
                           {"model", "MAC_OS"},
                           {"sn", systemInfo.machineUniqueId}};
    httpsSelect->requestHttpServer(cloudRequest(RequestHttpsObject::Post, SELECT_CMD_TYPE_OTA_INFORMATION,
                                                "/v1/app/ota/get_app_version", compactJson(body)));
}

void QNetworkObject::handleUpdateReply(const QVariantMap &reply)
{
    qDebug() << "OTA_INFORMATION: " << withoutCredentials(reply);
    if (!isSuccessfulReply(reply)) {
        const QString failure = "Query OTA Information Failed.";
        TV_LOG() << failure;
        // Before the notice, during which a newer reply can be filed or the controller deleted.
        m_httpRecvData->remove(SELECT_CMD_TYPE_OTA_INFORMATION);
        messageBox(failure);
        return;
    }

    // Data that is missing or not a map becomes an empty map, and so counts as no offer.
    const QVariantMap offer = reply.value("data").toMap();
    if (offer.isEmpty())
        reportNoOffer();
    // Acting on a late reply would delete the partial file of the download that runs.
    else if (httpsDownload->getStopStatus())
        considerOffer(offer);
}

void QNetworkObject::reportNoOffer()
{
    TV_LOG() << "OTA Data Is Empty.";
    const HostVersions host;
    TV_LOG() << "RecentInstallNetworkVersion:" << host.lastInstalled << "   appVer:" << host.application;
    // Stays silent if an installed version is recorded that the application does not reach, such
    // as 1.3.0 against 1.2.3. With none recorded, isUpToDate() is false too, but the user still
    // gets the message.
    if (!host.isUpToDate() && !host.lastInstalled.isEmpty())
        return;

    TV_LOG() << "OTA Data Is Empty, set check text: Kestrafab is up to date.";
    emit checkUpdateBackSignal(tr("Kestrafab is up to date."));
    qDebug() << "OTA Data Is Empty.";
}

void QNetworkObject::considerOffer(const QVariantMap &offer)
{
    const QString offeredVersion = offer.value("version_name").toString();
    serverVersion = 'V' + offeredVersion;
    storeForHost(offer);
    const QString currentVersion = m_loginApi->getAppVersion().toLower();
    TV_LOG(Trace::Echo) << "current version: " << currentVersion << ", server version: " << serverVersion;
    // downloadFiniedSlot() reads this version back when it reports the result.
    httpsDownload->setVersion(serverVersion);

    const QString directory = m_loginApi->getKestrafabPath();
    QDir().mkpath(directory);
    // Has to come before anyIn(): an outdated installer still lying there would suppress the
    // download.
    Installers::removeOutdated(directory, offeredVersion);
    qDebug() << "Server Version: " << serverVersion;
    // An installer that is still there rules out a download whatever the versions are. Otherwise
    // "v1.2.3" against "1.3.0" gives -1 and needs one, while "v1.3.0" gives 0 and does not. An
    // empty version gives -999 and also counts as needing one.
    const bool needDownload =
        !Installers::anyIn(directory) && compareVersions(currentVersion, offeredVersion) < SameVersion;
    qDebug() << "needDownload: " << needDownload;

    if (!needDownload) {
        // No download may also mean that an installer is waiting, so the message depends on the
        // host's own record. If that disagrees, no signal is sent.
        if (HostVersions().isUpToDate()) {
            emit checkUpdateBackSignal(tr("Kestrafab is up to date."));
            TV_LOG(Trace::Echo) << "Kestrafab is up to date.";
        }
    } else if (updatePhase == AnnouncePhase) {
        emit haveNewVersionSignal(serverVersion, offer.value("download_path").toString(),
                                  offer.value("release_note").toString());
        qDebug() << "haveNewVersionSignal.";
    } else {
        downloadOffer(offer, directory);
    }
}

void QNetworkObject::downloadOffer(const QVariantMap &offer, const QString &directory)
{
    TV_LOG() << "start download...";
    // Only a download that the user asked for brings an existing dialog to the front; an automatic
    // one leaves it as it is.
    if (updateWidget && !httpsDownload->getAutoDownload()) {
        reopenUpdateWidget();
        updateWidget->setVersion(serverVersion);
    }

    const QPointer alive(this);
    emit checkUpdateBackSignal(tr("Downloading..."));
    // The members may be gone after the signal. The offer and the directory belong to the callers'
    // stack frames and do not depend on this object.
    if (!alive)
        return;

    const QString url = offer.value("download_path").toString();
    qDebug() << "download Path: " << url;
    httpsDownload->downloadFile(url, directory, offer.value("md5").toString(), offer.value("size").toInt());
}
