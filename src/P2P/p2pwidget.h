#pragma once

#include "Http/replymap.h"

#include <QWidget>

class QComboBox;
class QP2PReadWrite;
class QPushButton;

/// A panel for trying the earlier transfer path by hand, on the printer whose serial is on show.
class P2PWidget : public QWidget
{
    Q_OBJECT

public:
    explicit P2PWidget(QWidget *parent = nullptr);

    /// Serves the text command SOCKET_CMD_SEND_FILE: its name, a request id and a path, with commas between them.
    void sendFile(const QString &cmd);

    /// Lists the account's printers.
    void updateWidget(const Replies &replies);

signals:
    /// Asks for the printer's transfer key.
    void selectDskSignal(const QString &sn);

    /// The answer to the last command: its three fields, and the result as a fourth.
    void sendFileResultSignal(const QString &reply);

public slots:
    void on_transBtn_clicked();
    void on_recvFileBtn_clicked();
    void on_selectDSK_clicked();
    void httpSelectChangedSlot(const ReplyMap &replies);
    void comBoboxCurrentTextChangedSlot(const QString &sn);
    void sendFileResultSlot(const QString &result);

private:
    QPushButton *const transBtn;
    QPushButton *const recvFileBtn;
    QPushButton *const selectDSK;
    QComboBox *const comBobox;
    QP2PReadWrite *const m_readWrite;
    QString m_sendFileCmd;
};
