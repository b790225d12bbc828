#include "P2P/qworkerthreadwrite.h"

#include "Common/trace.h"
#include "P2P/plainsender.h"

#include <QFile>

QWorkerThreadWrite::QWorkerThreadWrite(QObject *parent)
    : QThread(parent)
{
    TV_TRACE();
}

void QWorkerThreadWrite::initParams(const QString &userName, const QString &filePath, int session, int channel)
{
    TV_TRACE();
    m_userName = userName;
    m_filePath = filePath;
    m_session = session;
    m_channel = quint8(channel);
}

void QWorkerThreadWrite::run()
{
    TV_TRACE();
    PlainSender(m_session, m_channel, m_filePath).sendFor(this, m_userName);
}

void QWorkerThreadWrite::run3()
{
    if (!m_file)
        m_file.reset(fopen(QFile::encodeName(m_filePath).constData(), "rb"));
    if (!m_file)
        TV_LOG() << "***Error: failed to open file: " << m_filePath;
    else if (PlainSender(m_session, m_channel, m_filePath).sendStream(m_file.get()))
        m_file.reset();
}

QP2PWriteWork::QP2PWriteWork(const QString &userName, const QString &filePath, int session, int channel,
                             QObject * /*parent*/)
    : m_session(session)
    , m_channel(quint8(channel))
    , m_filePath(filePath)
    , m_userName(userName)
{
    TV_TRACE();
}

void QP2PWriteWork::doWork()
{
    TV_TRACE();
    PlainSender(m_session, m_channel, m_filePath).sendFor(this, m_userName);
}
