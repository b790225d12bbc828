#pragma once

#include "sandbox/world.h"
#include "tests/support/testing.h"

#include <QUuid>

namespace Testing {

/// Waits until the plugin has logged a fresh notice from each printer that is online. By then it is on the broker,
/// has listed them, and has nothing left to send to them.
[[nodiscard]] inline bool printersAreHeard(Sandbox::World &world)
{
    constexpr int firmwareVersionNotice = 1002;
    constexpr int repeatInterval = 100;

    for (int index = 0; index < world.stations().size(); ++index) {
        Sandbox::Printer &printer = world.printer(index);
        const QString mark = QUuid::createUuid().toString(QUuid::Id128);
        const auto heard = [&] {
            printer.publish(QJsonObject{{"commandType", firmwareVersionNotice}, {"version", mark}});
            QTest::qWait(repeatInterval);
            return logText().contains(mark);
        };
        if (printer.isOnline() && !eventually(heard))
            return false;
    }
    return true;
}

} // namespace Testing
