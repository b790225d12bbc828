#include "sandbox/launcher/tour.h"

#include "sandbox/slicer/slicer.h"
#include "sandbox/world.h"

#include <QTextStream>

namespace Sandbox {

Tour::Tour(World &world, Slicer &slicer, const QString &screenshotFolder)
    : m_world(world)
    , m_slicer(slicer)
    , m_user(slicer)
    , m_folder(screenshotFolder)
{
}

bool Tour::run()
{
    struct Step
    {
        const char *description;
        bool (Tour::*take)();
    };
    constexpr Step steps[] = {
        {"Sign in and see the printers", &Tour::signIn},
    };

    QTextStream out(stdout);
    for (const Step &step : steps) {
        out << step.description << " ... " << Qt::flush;
        const bool happened = (this->*step.take)();
        out << (happened ? "ok" : "FAILED") << Qt::endl;
        if (!happened) {
            shoot("failure");
            return false;
        }
    }
    out << "Screenshots are in " << m_folder.path() << Qt::endl;
    return true;
}

bool Tour::signIn()
{
    const Cloud::Account &account = m_world.account();
    return shoot("prepare") && m_user.click("Account") && m_user.chooseRegion(World::homeRegion) && shoot("sign-in")
           && m_user.enterCredentials(account.email, account.password) && User::sees("Workshop") && shoot("printers");
}

bool Tour::shoot(const QString &name)
{
    const QString fileName = QString::asprintf("%02d-", ++m_shots) + name + ".png";
    return m_folder.mkpath(".") && m_user.screenshot().save(m_folder.filePath(fileName));
}

} // namespace Sandbox
