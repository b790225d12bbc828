#include "Socket/processlist.h"

#include <QProcess>

#include <algorithm>
#include <csignal>
#include <vector>

namespace {

struct Process
{
    pid_t id;
    QString commandLine;
};

std::vector<Process> processes()
{
    QProcess ps;
    ps.start("ps", {"-A", "-ww", "-o", "pid=", "-o", "args="}, QIODevice::ReadOnly);
    if (!ps.waitForFinished())
        return {};

    std::vector<Process> list;
    while (ps.canReadLine()) {
        const QString line = QString::fromLocal8Bit(ps.readLine()).trimmed();
        const pid_t id = line.section(' ', 0, 0).toInt();
        // To kill(), an id that is not positive means a whole group of processes.
        if (id > 0)
            list.push_back({id, line.section(' ', 1).trimmed()});
    }
    return list;
}

} // namespace

namespace ProcessList {

bool mentions(const QString &name)
{
    const std::vector<Process> list = processes();
    return !name.isEmpty() && std::any_of(list.begin(), list.end(), [&](const Process &process) {
        return process.commandLine.contains(name);
    });
}

bool killAllInside(const QString &directory)
{
    // An empty directory would stand for the root, inside which every program lies.
    if (directory.isEmpty())
        return false;

    bool anyKilled = false;
    bool anySpared = false;
    for (const Process &process : processes()) {
        if (process.commandLine.startsWith(directory + '/'))
            (::kill(process.id, SIGKILL) == 0 ? anyKilled : anySpared) = true;
    }
    return anyKilled && !anySpared;
}

} // namespace ProcessList
