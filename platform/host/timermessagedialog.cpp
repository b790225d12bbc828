/*
 * Adds a countdown to a message: a one-second timer drives tick(), which rewrites the text until
 * the time is up and then declines through reject().
 */
#include "host/timermessagedialog.h"

#include <QTimer>

namespace control {

TimerMessageDialog::TimerMessageDialog(const QString &title, const QString &text, int seconds, int buttons,
                                       QWidget *parent)
    : MessageDialog(title, text, buttons, parent)
    , m_message(text)
    , m_remainingSeconds(qMax(seconds, 0))
{
    showRemainingTime();

    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TimerMessageDialog::tick);
    // Without this, a dialog already answered would go on counting and be rejected later.
    connect(this, &QDialog::finished, timer, &QTimer::stop);
    timer->start(std::chrono::seconds(1));
}

void TimerMessageDialog::tick()
{
    // Starting from 0 or 1, the first tick already closes the dialog.
    if (--m_remainingSeconds > 0)
        showRemainingTime();
    else
        reject();
}

void TimerMessageDialog::showRemainingTime()
{
    // Built from the original message, as setText() replaces the whole text. 75 seconds show as
    // 01:15.
    setText(m_message + QString::asprintf("%02d:%02d", m_remainingSeconds / 60, m_remainingSeconds % 60));
}

} // namespace control
