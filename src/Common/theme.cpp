/*
 * Applies style sheets to single widgets, leaving the application-wide style alone.
 */
#include "Common/theme.h"

#include "host/tvconst.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

namespace Theme {

void apply(QWidget *window)
{
    // Read once and shared by later calls. If the resource cannot be opened, the sheet stays empty
    // for the whole run.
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
        // A changed property does not restyle a widget by itself; polishing makes the style
        // sheet's property selectors count again.
        field->style()->polish(field);
    });
}

void slimScrollBars(QAbstractScrollArea *area)
{
    area->verticalScrollBar()->setStyleSheet(TvConst::GlobalStyleSheet::ScrollBarVertical);
    area->horizontalScrollBar()->setStyleSheet(TvConst::GlobalStyleSheet::ScrollBarHorizontal);
}

} // namespace Theme
