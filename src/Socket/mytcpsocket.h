#pragma once

#include <QTcpSocket>

/// One client of QMainServer. Its signals say which one.
class MyTcpSocket : public QTcpSocket
{
    Q_OBJECT

public:
    /// Takes the place of a newly accepted socket, whose descriptor is the id: its connection and its parent.
    /// That socket is deleted.
    MyTcpSocket(QTcpSocket *socket, int id);

    /// The connection's descriptor; unlike socketDescriptor(), it is still known after the connection has closed.
    int id() const { return m_id; }

public slots:
    void receiveDataSLot();
    void clientStateChangedSlot(QAbstractSocket::SocketState state);
    void clientErrorSlot(QAbstractSocket::SocketError error);

signals:
    void receiveDataFromClientSignal(int id, const QByteArray &data);
    void clientStateChangedSignal(int id, QAbstractSocket::SocketState state);
    void clientErrorSignal(int id, QAbstractSocket::SocketError error);

private:
    const int m_id;
};
