/*
 * Renders the notice store as one line of text, reusing each printer's text while its notices are
 * unchanged.
 */
#include "Network/noticemaptext.h"

#include <QDebug>

QString NoticeMapText::of(const MqttNoticeMap &notices)
{
    QMap<QString, Printer> printers;
    QString text = QStringLiteral("QMap(");
    for (auto entry = notices.begin(); entry != notices.end(); ++entry) {
        Printer printer = m_printers.value(entry.key());
        // Unchanged notices are still the same shared data, which makes this comparison free.
        if (printer.text.isEmpty() || printer.notices != *entry) {
            printer = {*entry, {}};
            // The temporary QDebug writes to the string and is flushed when this statement ends,
            // so the text is complete before it is appended below.
            QDebug(&printer.text).nospace() << '(' << entry.key() << ", " << *entry << ')';
        }
        text += printer.text;
        printers.insert(entry.key(), printer);
    }
    // Replacing the cache drops printers that have left the store.
    m_printers = printers;
    return text + ')';
}
