/*
 * Passes messages between a printer page and the preview on as signals, unchanged.
 */
#include "host/fdmrpcwrapper.h"

fdmRpcWrapper::fdmRpcWrapper(QObject *parent)
    : fdmRpcSimpleSource(parent)
{
}

void fdmRpcWrapper::pubMsgFromFdmGcodePaser(const QString &msg)
{
    emit msgFromFdmGcodePaser(msg);
}

void fdmRpcWrapper::msgFromGcodepreview(int id)
{
    emit progress(id);
}
