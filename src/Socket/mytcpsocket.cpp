#include "Socket/mytcpsocket.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// A QTcpSocket cannot give up its descriptor. So a duplicate holds the connection open while the socket is deleted,
// and the connection then moves back to the number that has become free.
int takeDescriptor(QTcpSocket *socket, int number)
{
    const int duplicate = ::fcntl(int(socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    delete socket;
    const int descriptor = ::fcntl(duplicate, F_DUPFD_CLOEXEC, number);
    ::close(duplicate);
    return descriptor;
}

} // namespace

MyTcpSocket::MyTcpSocket(QTcpSocket *socket, int id)
    : QTcpSocket(socket->parent())
    , m_id(takeDescriptor(socket, id))
{
    QTcpSocket::setSocketDescriptor(m_id);
    connect(this, &QTcpSocket::readyRead, this, &MyTcpSocket::receiveDataSLot);
    connect(this, &QTcpSocket::stateChanged, this, &MyTcpSocket::clientStateChangedSlot);
    connect(this, &QTcpSocket::errorOccurred, this, &MyTcpSocket::clientErrorSlot);
}

void MyTcpSocket::receiveDataSLot()
{
    emit receiveDataFromClientSignal(m_id, readAll());
}

void MyTcpSocket::clientStateChangedSlot(QAbstractSocket::SocketState state)
{
    emit clientStateChangedSignal(m_id, state);
}

void MyTcpSocket::clientErrorSlot(QAbstractSocket::SocketError error)
{
    emit clientErrorSignal(m_id, error);
}
