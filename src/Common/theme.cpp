#include "Common/theme.h"

#include <QFile>
#include <QWidget>

namespace Theme {

void apply(QWidget *window)
{
    static const QString sheet = [] {
        QFile file(":/qss/default.qss");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    window->setStyleSheet(sheet);
}

} // namespace Theme
