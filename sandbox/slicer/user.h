#pragma once

#include "sandbox/base/waiting.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace Sandbox {

/// Works the real widgets with mouse and keys, and reaches only what a person could: what is visible, enabled and
/// not behind a modal dialog. Every action waits for its target, and returns false if that never comes.
///
/// A modal dialog suspends whatever was running when it opened, the caller's own wait included. So what to do in one
/// is said beforehand, with whenShown() or answerNext(). Any other message dialog is read and dismissed.
class User : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void(QWidget *dialog)>;

    explicit User(QWidget &mainWindow);

    /// The visible widget with this object name, class name, button text, accessible name or placeholder; one that
    /// can be reached before any other. Null if there is none at the moment.
    static QWidget *find(const QString &name);

    /// Whether a visible label holds this text at the moment.
    static bool shows(const QString &text);
    [[nodiscard]] static bool sees(const QString &text);

    [[nodiscard]] bool click(const QString &name);
    [[nodiscard]] bool click(QWidget *widget);

    /// Replaces the contents of a field.
    [[nodiscard]] bool type(const QString &field, const QString &text);

    /// Clicks the row of a list that shows this text.
    [[nodiscard]] bool pickRow(const QString &text);

    /// Fills in the open sign-in dialog and presses Sign In.
    [[nodiscard]] bool enterCredentials(const QString &email, const QString &password);

    /// Chooses a region in the open sign-in dialog.
    [[nodiscard]] bool chooseRegion(const QString &region);

    /// Runs the action, once, inside the next window of this class to be shown. The action closes a modal dialog.
    void whenShown(const QByteArray &className, const Action &action);

    /// Presses this button in the next message dialog.
    void answerNext(const QString &button);

    /// Chooses this file in the next file dialog.
    void chooseNextFile(const QString &path);

    /// The texts of the message dialogs so far, oldest first.
    QStringList messages() const { return m_messages; }
    [[nodiscard]] bool readsMessage(const QString &text) const;

    /// Forgets the messages, and the actions whose dialogs never came.
    void forget();

    /// The main window with its open dialogs on top.
    QPixmap screenshot() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Plan
    {
        QByteArray className;
        Action action;
    };

    QWidget *reach(const QString &name);
    void attend(QWidget *window);
    void activateFrontWindow();

    QWidget &m_mainWindow;
    QList<Plan> m_plans;
    QStringList m_messages;
    QList<QPointer<QWidget>> m_openWindows; ///< back to front
};

} // namespace Sandbox
