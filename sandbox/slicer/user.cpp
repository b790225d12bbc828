/*
 * Finds widgets by name or text, waits until they can be reached, and sends them mouse and key
 * events through QTest. Alongside, an event filter on the application keeps a list of the open
 * windows and has attend() look at each one shortly after it is shown. There a message's text is
 * recorded and the oldest matching plan runs. A click that opens a modal dialog does not return
 * until the dialog closes, so a plan has to be registered before the click that leads to it.
 */
#include "sandbox/slicer/user.h"

#include "host/messagedialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <optional>

namespace Sandbox {

namespace {

bool isReachable(const QWidget *widget)
{
    const QWidget *modal = QApplication::activeModalWidget();
    // Null counts as out of reach, so callers can pass on a failed lookup or cast as it is.
    return widget && widget->isVisible() && widget->isEnabled() && (!modal || widget->window() == modal);
}

bool answersTo(const QWidget *widget, const QString &name)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    const auto *field = qobject_cast<const QLineEdit *>(widget);
    // Names must match exactly, case included, and a button's text keeps the ampersand of its
    // mnemonic.
    return widget->objectName() == name || widget->metaObject()->className() == name || widget->accessibleName() == name
           || (button && button->text() == name) || (field && field->placeholderText() == name);
}

bool rowShows(const QAbstractItemView *view, const QModelIndex &row, const QString &text)
{
    if (row.data().toString() == text)
        return true;
    // A row may be drawn by a widget set on it instead of by the model's text, so the labels
    // inside that widget count too.
    const QWidget *widget = view->indexWidget(row);
    const auto labels = widget ? widget->findChildren<QLabel *>() : QList<QLabel *>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) { return label->text() == text; });
}

struct Row
{
    QAbstractItemView *view;
    QModelIndex index;
};

std::optional<Row> findRow(const QString &text)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        if (!isReachable(view) || !view->model())
            continue;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            // A row that takes up no area in the view, such as a hidden one, cannot be clicked and
            // is passed over.
            if (!view->visualRect(index).isEmpty() && rowShows(view, index, text))
                return Row{view, index};
        }
    }
    return std::nullopt;
}

bool failed(const QString &what)
{
    qWarning().noquote() << "The user waited in vain for" << what;
    return false;
}

} // namespace

User::User(QWidget &mainWindow)
    : m_mainWindow(mainWindow)
{
    QCoreApplication::instance()->installEventFilter(this);
}

QWidget *User::find(const QString &name)
{
    QWidget *found = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        // A match is replaced by later ones until one is reachable. If none is, the last visible
        // match is returned, which lets reach() go on waiting for it.
        if (widget->isVisible() && !isReachable(found) && answersTo(widget, name))
            found = widget;
    }
    return found;
}

bool User::shows(const QString &text)
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [&](const QWidget *widget) {
        const auto *label = qobject_cast<const QLabel *>(widget);
        return label && label->isVisible() && label->text().contains(text);
    });
}

bool User::sees(const QString &text)
{
    return eventually([&] { return shows(text); }) || failed("the text " + text);
}

bool User::click(const QString &name)
{
    QWidget *widget = reach(name);
    return widget && click(widget);
}

bool User::click(QWidget *widget)
{
    // The widget may be deleted during the wait. The pointer then becomes null, which is out of
    // reach, and the click fails instead of using a dangling address.
    const QPointer<QWidget> target(widget);
    if (!eventually([&] { return isReachable(target); }))
        return failed("a widget to click");
    activateFrontWindow();
    QTest::mouseClick(target, Qt::LeftButton);
    return true;
}

bool User::type(const QString &field, const QString &text)
{
    QWidget *widget = reach(field);
    if (!widget)
        return false;
    QTest::keySequence(widget, QKeySequence::SelectAll);
    QTest::keyClick(widget, Qt::Key_Delete);
    QTest::keyClicks(widget, text);
    return true;
}

bool User::pickRow(const QString &text)
{
    std::optional<Row> row;
    // The row is looked up afresh on each try, so the index used below comes from the last,
    // successful one.
    if (!eventually([&] { return (row = findRow(text)).has_value(); }))
        return failed("the row " + text);
    activateFrontWindow();
    // Scrolling comes first because visualRect() is relative to the viewport: taken earlier, its
    // centre could lie outside the visible part.
    row->view->scrollTo(row->index);
    QTest::mouseClick(row->view->viewport(), Qt::LeftButton, {}, row->view->visualRect(row->index).center());
    return true;
}

bool User::enterCredentials(const QString &email, const QString &password)
{
    return type("Email", email) && type("Password", password) && click("m_signIn");
}

bool User::chooseRegion(const QString &region)
{
    // Planned first, since a question raised by the clicks below would hold them up until it is
    // answered. If none comes, the plan stays for the next message dialog, or until forget().
    answerNext("Yes");
    return click("m_pushTurkey") && pickRow(region);
}

void User::whenShown(const QByteArray &className, const Action &action)
{
    m_plans.append({className, action});
}

void User::answerNext(const QString &button)
{
    whenShown(control::MessageDialog::staticMetaObject.className(), [this, button](QWidget *dialog) {
        // If the button never becomes reachable, closing the dialog lets the code that it
        // suspended go on.
        if (!click(button))
            dialog->close();
    });
}

void User::chooseNextFile(const QString &path)
{
    whenShown("QFileDialog", [path](QWidget *dialog) {
        // Relies on Qt's own file dialog, whose name field has this object name; a native dialog
        // has no such child.
        dialog->findChild<QLineEdit *>("fileNameEdit")->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    });
}

bool User::readsMessage(const QString &text) const
{
    // Any message since the last forget() counts, even one from before this call, and the text may
    // be just a part of it.
    return eventually([&] { return !m_messages.filter(text).isEmpty(); }) || failed("the message " + text);
}

void User::forget()
{
    // m_openWindows is left alone, because it tells what is on screen now and not what has
    // happened.
    m_plans.clear();
    m_messages.clear();
}

QPixmap User::screenshot() const
{
    // Widgets that have only just come or gone have not been laid out yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPixmap picture = m_mainWindow.grab();
    QPainter painter(&picture);
    for (QWidget *window : m_openWindows) {
        if (!window || !window->isWindow())
            continue;
        // Without a display the screen is smaller than the main window, which pushes dialogs off its centre.
        const QPoint corner = qobject_cast<QDialog *>(window) ? m_mainWindow.rect().center() - window->rect().center()
                                                              : m_mainWindow.mapFromGlobal(window->pos());
        window->render(&painter, corner, {}, QWidget::DrawChildren);
    }
    return picture;
}

bool User::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || window == &m_mainWindow)
        return false;

    // Removing the window before it is appended keeps it in the list once, and moves one that is
    // shown again to the front. Pointers to deleted windows go at the same time.
    m_openWindows.removeAll(window);
    m_openWindows.removeAll(nullptr);
    if (event->type() == QEvent::Show) {
        m_openWindows.append(window);
        // By then a modal dialog's own event loop is running.
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(window)] { attend(window); });
    } else {
        QTimer::singleShot(0, this, &User::activateFrontWindow);
    }
    return false;
}

QWidget *User::reach(const QString &name)
{
    QWidget *widget = nullptr;
    // failed() returns false, so running out of time logs the name and gives null, even if a
    // widget was found that could not be reached.
    return eventually([&] { return isReachable(widget = find(name)); }) || failed(name) ? widget : nullptr;
}

void User::attend(QWidget *window)
{
    // The window may have been deleted between its show event and this call.
    if (!window)
        return;
    auto *message = qobject_cast<control::MessageDialog *>(window);
    if (message)
        m_messages.append(message->text());

    const auto plan = std::find_if(m_plans.begin(), m_plans.end(),
                                   [&](const Plan &candidate) { return window->inherits(candidate.className); });
    // The plan leaves the list before its action runs, so a dialog opened by that action cannot
    // set it off again. Plans for one class are used in the order they were added, and also match
    // subclasses.
    if (plan != m_plans.end())
        m_plans.takeAt(int(plan - m_plans.begin())).action(window);
    else if (message)
        message->close();
}

// What a window manager would do, where there is none.
void User::activateFrontWindow()
{
    QWidget *modal = QApplication::activeModalWidget();
    QApplication::setActiveWindow(modal ? modal : &m_mainWindow);
}

} // namespace Sandbox
