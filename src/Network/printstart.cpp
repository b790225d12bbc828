#include "Network/printstart.h"

#include "Common/transferresult.h"

TransferNames transferNames(const QString &filePath)
{
    // The printer splits the transfer's header at commas, so no name may hold one.
    const QString name = filePath.section('/', -1).replace(',', '_');
    return {name.left(name.lastIndexOf('.')) + ".zip", filePath.contains('/') ? '/' + name : name};
}

QString zipNameIn(const QString &message)
{
    const QLatin1String label(transferFileNameMark);
    const int labelPosition = message.indexOf(label);
    if (labelPosition < 0)
        return {};
    const int start = labelPosition + label.size();
    return message.mid(start, message.indexOf(transferFileMd5Mark) - start).section('/', -1);
}
