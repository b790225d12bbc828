#include "P2P/qworkerthreadread.h"

#include "Common/trace.h"

QWorkerThreadRead::QWorkerThreadRead(QObject *parent)
    : QThread(parent)
{
}

void QWorkerThreadRead::initParams(int session, int channel, int timeout)
{
    m_session = session;
    m_channel = quint8(channel);
    m_timeout = timeout;
}

void QWorkerThreadRead::stop()
{
    if (isRunning())
        PPCS_Close(m_session);
    wait();
}

void QWorkerThreadRead::run()
{
    constexpr int readSize = 1024;
    int size = 0;
    int result = ERROR_PPCS_SUCCESSFUL;
    while (result >= 0) {
        char buffer[readSize] = {};
        size = readSize;
        result = PPCS_Read(m_session, m_channel, buffer, &size, quint32(m_timeout));
        if (result >= 0)
            emit resultReady(QByteArray(buffer, qstrnlen(buffer, readSize)));
    }

    if (const QString closed = Link::closedSessionText(result); !closed.isNull())
        TV_LOG() << closed;
    else
        TV_LOG() << "PPCS_Read: session=" << m_session << ", channel=" << m_channel << ", SizeToRead=" << size
                 << ", ret=" << result << getP2PErrorCodeInfo(result);
}
