/*
 * Carries out the steps that concern the account, the list of printers, the update and the log.
 * Each is mostly a chain of conditions whose order is the script: the first click, sight or
 * picture that fails cuts off the rest. To catch short-lived screens, the cloud is told to stall
 * or hold a request before the click that causes it, and is released after the picture.
 */
#include "sandbox/launcher/tour.h"

#include "host/tvconst.h"
#include "sandbox/slicer/slicer.h"
#include "sandbox/world.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace Sandbox {

namespace {

bool appears(const QString &name)
{
    return eventually([&] { return User::find(name) != nullptr; });
}

bool disappears(const QString &name)
{
    // This also holds for a widget that was never there, so it proves something only after the
    // widget has been seen.
    return eventually([&] { return User::find(name) == nullptr; });
}

// Without a display there is no pointer to move.
bool sendToFirstPrinter(const Slicer &slicer, QEvent::Type type)
{
    const auto *label = slicer.networkWindow()->findChild<QLabel *>("labelPainterName");
    if (!label)
        return false;
    QEvent event(type);
    // sendEvent() delivers before it returns, so the event may live on the stack.
    QApplication::sendEvent(label->parentWidget(), &event);
    return true;
}

} // namespace

bool Tour::openSlicer()
{
    // Taken before the change of tab, while the slicer still shows what it opened with.
    if (!shoot("prepare"))
        return false;
    m_slicer.showTab(Slicer::NetworkTab);
    return User::sees("How to Add a Printer") && shoot("no-printer");
}

bool Tour::chooseRegion()
{
    // Queued ahead of the clicks below, because the question comes up in the course of them.
    shootAndAnswer("region-question", "Yes");
    return m_user.click("Account") && appears("m_signIn") && shoot("sign-in") && m_user.click("m_pushTurkey")
           && shoot("regions") && m_user.pickRow(World::homeRegion) && appears(QString(World::homeRegion) + " >>");
}

bool Tour::mistypePassword()
{
    const auto mistype = [this] { return m_user.enterCredentials(m_world.account().email, "not-the-password"); };
    if (!mistype() || !User::sees("The account or password is incorrect.") || !shoot("wrong-password"))
        return false;

    // Asked for between the two attempts, so that the first meets the plain error and the second
    // the field for the code.
    m_world.cloud().requireCaptcha(m_world.account().email);
    return mistype() && appears("Verification Code") && shoot("captcha");
}

bool Tour::signIn()
{
    const Cloud::Account &account = m_world.account();
    // The code goes in before the credentials, because enterCredentials() also submits the form:
    // mistypePassword() looks for the reply right after it.
    return m_user.type("Verification Code", m_world.cloud().captchaAnswer())
           && m_user.enterCredentials(account.email, account.password) && User::sees("Workshop")
           && disappears("m_signIn");
}

bool Tour::visitPrinters()
{
    // Ends with Workshop selected. Its "°C" shows that temperatures are on the panel before the
    // picture is taken, and the tips must both come with the pointer and go with it.
    return m_user.pickRow("Garage") && User::sees("How to Connect to the Printer Network") && shoot("offline")
           && m_user.pickRow("Workshop") && User::sees("Choose a file to start printing.") && User::sees("°C")
           && shoot("idle") && sendToFirstPrinter(m_slicer, QEvent::Enter) && appears("DeviceTips") && shoot("tips")
           && sendToFirstPrinter(m_slicer, QEvent::Leave) && disappears("DeviceTips");
}

bool Tour::downloadUpdate()
{
    // A bar that is missing counts as not yet, and one at zero as well, so the picture shows some
    // progress.
    const auto isUnderWay = [] {
        const auto *bar = qobject_cast<QProgressBar *>(User::find("QProgressBar"));
        return bar && bar->value() > 0;
    };

    // The stalled download keeps the progress on show for as long as the picture takes. It must be
    // planned before the click that starts it.
    m_world.cloud().spoilDownloads({Cloud::DownloadFault::Stalled});
    m_slicer.showTab(Slicer::PreferencesTab);
    if (!m_user.click("Download Update") || !eventually(isUnderWay) || !shoot("update"))
        return false;

    // Lets the stalled download run to its end. The step then needs both the dialog gone and the
    // slicer told of the update.
    m_world.cloud().release(CloudPath::installer);
    return disappears("UpdateWidget")
           && eventually([this] { return !m_slicer.received(TvConst::Msg::MANUAL_UPDATE).isEmpty(); });
}

bool Tour::uploadLog()
{
    Cloud &cloud = m_world.cloud();
    inNext("UploadLogWidget", [this, &cloud] {
        // Set before "Upload" is pressed, or the answer could come before the picture of the
        // upload.
        cloud.holdNext(CloudPath::logUpload);
        const bool sent = shoot("log-upload") && m_user.click("Upload")
                          && eventually([&] { return !cloud.requests(CloudPath::logUpload).isEmpty(); })
                          && shoot("log-uploading");
        // Done whether or not the checks passed, so that a failure does not leave the request
        // held.
        cloud.release(CloudPath::logUpload);
        // The dialog closes by itself only when the cloud has accepted the log.
        return sent && disappears("UploadLogWidget");
    });
    return m_user.click("Upload Log");
}

bool Tour::signOut()
{
    // Signed out means back to what openSlicer() and chooseRegion() found: the advice on adding a
    // printer, and the sign-in form.
    return m_user.click("Account") && User::sees(m_world.account().email) && shoot("account") && m_user.click("Log Out")
           && User::sees("How to Add a Printer") && appears("m_signIn");
}

} // namespace Sandbox
