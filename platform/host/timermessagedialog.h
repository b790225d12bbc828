#pragma once

#include "host/messagedialog.h"

namespace control {

/// A message followed by a countdown. It closes by itself when the time is up.
class TimerMessageDialog : public MessageDialog
{
    Q_OBJECT

public:
    TimerMessageDialog(const QString &title, const QString &text, int seconds, int buttons, QWidget *parent = nullptr);

private:
    void tick();
    void showRemainingTime();

    const QString m_message;
    int m_remainingSeconds;
};

} // namespace control
