#include "Common/theme.h"

#include <QFile>
#include <QLineEdit>
#include <QStyle>

namespace Theme {

void apply(QWidget *window)
{
    static const QString sheet = [] {
        QFile file(":/qss/default.qss");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    window->setStyleSheet(sheet);
}

void dimPlaceholder(QLineEdit *field)
{
    field->setProperty("empty", field->text().isEmpty());
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString &text) {
        field->setProperty("empty", text.isEmpty());
        field->style()->polish(field);
    });
}

} // namespace Theme
