#pragma once

#include <QByteArrayList>
#include <QMap>
#include <QSet>

#include <functional>

/// The state of a link library that does as it is told. Each call takes the first entry of its list, and succeeds
/// once the list is empty. A handle is given out again as soon as it is free.
struct ScriptedLink
{
    struct Answer
    {
        int result = 0;
        int size = 15;
        int status = 0;
    };

    struct Backlog
    {
        int result = 0;
        quint32 unsent = 0;
    };

    QList<int> connects;
    QList<int> checks;
    QMap<int, QList<int>> writes;       ///< by channel; 0 succeeds
    QMap<int, QList<Backlog>> backlogs; ///< by channel
    QList<Answer> answers;
    std::function<void(int)> duringRead; ///< is given the number of the read, from 0

    QMap<int, QByteArrayList> written; ///< by channel, failed writes included
    QSet<int> openSessions;
    int mostOpenSessions = 0;
    int connectCalls = 0;
    int reads = 0;
    int strayCloses = 0;
    bool initialised = false;
};

extern ScriptedLink scripted;
