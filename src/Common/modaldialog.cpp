#include "Common/modaldialog.h"

#include "Common/theme.h"

#include <QDialog>
#include <QPointer>

int runModal(QDialog *dialog)
{
    const QPointer<QDialog> guard(dialog);
    Theme::apply(dialog);
    const int result = dialog->exec();
    delete guard;
    return result;
}
