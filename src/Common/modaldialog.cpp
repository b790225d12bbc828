/*
 * Runs a dialog in a nested event loop and frees it, allowing for its destruction before exec()
 * returns.
 */
#include "Common/modaldialog.h"

#include "Common/theme.h"

#include <QDialog>
#include <QPointer>

int runModal(QDialog *dialog, const QObject *owner)
{
    if (owner)
        QObject::connect(owner, &QObject::destroyed, dialog, &QDialog::reject);

    const QPointer<QDialog> guard(dialog);
    Theme::apply(dialog);
    const int result = dialog->exec();
    // The guard is null if the dialog has already been destroyed, and deleting null does nothing.
    delete guard;
    return result;
}
