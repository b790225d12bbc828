/*
 * Shows a row of buttons and a printer box, and drives QP2PReadWrite from them or from text
 * commands. The cloud's replies fill the box, and its current text sets the serial for the
 * transfers. sendFile() remembers its command and starts the work; when the result signal arrives,
 * sendFileResultSlot() sends the command's fields back with the result. There is room for one
 * command, so a new one replaces the last.
 */
#include "P2P/p2pwidget.h"

#include "Common/socketcommands.h"
#include "Common/theme.h"
#include "Common/trace.h"
#include "P2P/qp2preadwrite.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr char sampleUser[] = "usrname";
constexpr char sampleFile[] = "1.7z";

// The positions in a comma-separated command. FieldCount is 3, the least that a send command
// needs.
enum CommandField { NameField, RequestIdField, PathField, FieldCount };

} // namespace

P2PWidget::P2PWidget(QWidget *parent)
    : QWidget(parent)
    , transBtn(new QPushButton("Transfer File", this))
    , recvFileBtn(new QPushButton("Receive File", this))
    , selectDSK(new QPushButton("Select DSK", this))
    , comBobox(new QComboBox(this))
    , m_readWrite(new QP2PReadWrite(this))
{
    // A subclass of QWidget does not paint a style sheet's background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    Theme::apply(this);
    comBobox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(transBtn);
    layout->addWidget(recvFileBtn);
    layout->addWidget(selectDSK);
    layout->addWidget(comBobox);

    connect(transBtn, &QPushButton::clicked, this, &P2PWidget::on_transBtn_clicked);
    connect(recvFileBtn, &QPushButton::clicked, this, &P2PWidget::on_recvFileBtn_clicked);
    // Connected while the box is still empty, so the first printer added already sets the serial.
    connect(comBobox, &QComboBox::currentTextChanged, this, &P2PWidget::comBoboxCurrentTextChangedSlot);
    connect(selectDSK, &QPushButton::clicked, this, &P2PWidget::on_selectDSK_clicked);
    // The serial is dropped, because the result is matched with the remembered command and not
    // with a printer.
    connect(m_readWrite, &QP2PReadWrite::writeFileResultSignal, this,
            [this](const QString & /*sn*/, const QString &result) { sendFileResultSlot(result); });
}

void P2PWidget::on_transBtn_clicked()
{
    m_readWrite->initWrite();
    m_readWrite->startWorkThreadWrite(sampleUser, sampleFile);
}

void P2PWidget::on_recvFileBtn_clicked()
{
    // Receiving needs the same preparation as sending.
    m_readWrite->initWrite();
    m_readWrite->startWorkThreadRead(sampleFile);
}

void P2PWidget::on_selectDSK_clicked()
{
    emit selectDskSignal(comBobox->currentText());
}

void P2PWidget::comBoboxCurrentTextChangedSlot(const QString &sn)
{
    m_readWrite->setSn(sn);
}

void P2PWidget::httpSelectChangedSlot(const ReplyMap &replies)
{
    // The map comes first, because filling the box looks up the credentials of the printer that it then shows.
    m_readWrite->sethttpsSelectData(replies);
    // A null map is treated as one without replies, which empties the box.
    updateWidget(replies ? *replies : Replies());
}

void P2PWidget::updateWidget(const Replies &replies)
{
    // Emptying a filled box signals an empty text, which reaches setSn(). The first item added
    // then becomes current, so a refresh does not keep the user's choice.
    comBobox->clear();
    if (!replies.contains(SELECT_CMD_TYPE_DEVICE_LIST)) {
        TV_LOG() << "Not Found Device List.";
        return;
    }

    const QVariantMap list = replies[SELECT_CMD_TYPE_DEVICE_LIST];
    if (!isSuccessfulReply(list))
        return;
    for (const QVariant &entry : list["data"].toList()) {
        const QVariantMap printer = entry.toMap();
        // An entry without a serial ends the filling; the printers added before it stay in the
        // box.
        if (!printer.contains("station_sn")) {
            TV_LOG() << "Not Found Sn.";
            return;
        }
        comBobox->addItem(printer["station_sn"].toString());
    }
}

void P2PWidget::sendFile(const QString &cmd)
{
    const QStringList fields = cmd.split(',');
    // split() returns at least one field even for an empty command, so the first index is valid.
    const bool isSendFile = fields[NameField] == SOCKET_CMD_SEND_FILE;
    // Rejected before it is stored, so the command remembered so far stays in place.
    if (isSendFile && fields.size() < FieldCount)
        return;

    // Stored before the session is opened, so that a failure to open it answers this command and not the one before.
    m_sendFileCmd = cmd;
    emit selectDskSignal(comBobox->currentText());
    m_readWrite->initWrite();
    // Other commands prepare the session as well, but start no transfer.
    if (isSendFile)
        m_readWrite->startWorkThreadWrite(sampleUser, fields[PathField]);
}

void P2PWidget::sendFileResultSlot(const QString &result)
{
    const QStringList fields = m_sendFileCmd.split(',');
    // Fields beyond the third are left out of the answer. If the command was "name,7,/tmp/a" and
    // the result is "0", the signal carries "name,7,/tmp/a,0".
    if (fields[NameField] == SOCKET_CMD_SEND_FILE)
        emit sendFileResultSignal(fields.mid(0, FieldCount).join(',') + ',' + result);
}
