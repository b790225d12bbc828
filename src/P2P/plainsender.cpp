#include "P2P/plainsender.h"

#include "Common/trace.h"
#include "Common/transferresult.h"
#include "P2P/linksession.h"
#include "P2P/transferframes.h"
#include "P2P/transferutilities.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

constexpr int pieceSize = 1024;
constexpr qint64 logMarkInterval = 1024 * 1024;
constexpr int pauseBeforeCloseMs = 50;
constexpr char libraryDownText[] = "PPCS_DeInitialize() done!!\n";

/// How long to hold the next piece back while the library has this many bytes unsent.
int pauseMs(quint32 unsent)
{
    constexpr quint32 farBehind = 256 * 1024;
    constexpr quint32 behind = 128 * 1024;
    constexpr int longPause = 5;
    constexpr int shortPause = 2;
    return unsent > farBehind ? longPause : unsent > behind ? shortPause : 0;
}

QString statisticsText(qint64 sent, quint32 elapsedMs)
{
    return QStringLiteral("Send Size=%1 Byte, Time:%2 sec, %3 KByte/sec\n")
        .arg(sent)
        .arg(transferTimeText(elapsedMs), transferSpeedText(sent, elapsedMs));
}

QString pieceFailureText(int code)
{
    const QString closed = Link::closedSessionText(code);
    if (!closed.isNull())
        return closed;
    return QStringLiteral("PPCS_Write ret=%1   %2").arg(code).arg(TransferUtilities::getP2PErrorCodeInfo(code));
}

} // namespace

PlainSender::PlainSender(int session, quint8 channel, QString filePath)
    : m_session(session)
    , m_channel(channel)
    , m_filePath(std::move(filePath))
{
}

void PlainSender::send(const QString &userName, const QString &notFoundText, const QString &cannotOpenText)
{
    QElapsedTimer timer;
    timer.start();
    TV_LOG() << "Send File: " << m_filePath;

    QFile file(m_filePath);
    if (!file.exists()) {
        TV_LOG() << "File Not Found!";
        return fail(notFoundText);
    }
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxTransferSize) {
        TV_LOG() << (file.isOpen() ? "File Too Large!" : "Open File Failed!");
        return fail(cannotOpenText);
    }

    const qint64 size = file.size();
    const QString header = userName + '@' + headerText(size);
    const int written = writeHeader(header);
    TV_LOG() << "Send Header: " << header;
    if (written < 0) {
        const QString failure = Link::writeFailureText(m_session, Link::textChannel, written);
        TV_LOG() << failure;
        return fail(failure);
    }

    const qint64 sent = sendPieces(
        {[&] { return file.atEnd(); }, [&](char *piece, qint64 length) { return file.read(piece, length); }}, size);
    // Closing the session drops what the library still holds.
    const bool whole = Link::drain(m_session, m_channel) && sent == size;
    TV_LOG(Trace::Echo) << "\nFile Transfer done!!Total Size:" << size << ", " << statisticsText(sent, timer.elapsed());

    file.close();
    QThread::msleep(pauseBeforeCloseMs);
    PPCS_Close(m_session);
    Link::deinitialise();
    TV_LOG() << libraryDownText;

    emit resultSendSignal(whole ? TRANSFER_RESULT_OK : TRANSFER_RESULT_FAIL);
    TV_LOG(Trace::Echo) << (whole ? "Transfer Success!" : "Transfer Failed!");
}

bool PlainSender::sendStream(FILE *stream)
{
    m_debugStreamOnly = true;
    QElapsedTimer timer;
    timer.start();
    note("Open File: " + m_filePath);

    const qint64 size = TransferUtilities::fsize(stream);
    const QString header = headerText(size);
    if (const int written = writeHeader(header); written < 0) {
        note(Link::writeFailureText(m_session, Link::textChannel, written));
        return false;
    }
    note("Send Header: " + header + ", Size: " + QString::number(header.size()));

    const qint64 sent = sendPieces({[&] { return feof(stream) != 0; },
                                    [&](char *piece, qint64 length) { return fread(piece, 1, length, stream); }},
                                   size);
    Link::drain(m_session, m_channel);
    note("\nFile Transfer done!! " + statisticsText(sent, timer.elapsed()));

    QThread::msleep(pauseBeforeCloseMs);
    note(QStringLiteral("PPCS_Close: %1 done!!  ret=%2").arg(m_session).arg(PPCS_Close(m_session)));
    Link::deinitialise();
    note(libraryDownText);
    return true;
}

void PlainSender::fail(const QString &text)
{
    emit resultSendSignal(TRANSFER_RESULT_FAIL);
    emit errorMessageSignal(text);
}

void PlainSender::note(const QString &text) const
{
    if (m_debugStreamOnly)
        qDebug() << text;
    else
        TV_LOG() << text;
}

QString PlainSender::headerText(qint64 size) const
{
    return "PC_SEND_HEADER_TO_DEVICE#" + m_filePath + "#$" + QString::number(size) + "${"
           + TransferUtilities::fileMd5(m_filePath) + "};";
}

int PlainSender::writeHeader(const QString &text) const
{
    const QByteArray bytes = text.toUtf8();
    const int written = PPCS_Write(m_session, Link::textChannel, bytes.constData(), bytes.size());
    if (written >= 0)
        Link::drain(m_session, Link::textChannel);
    return written;
}

qint64 PlainSender::sendPieces(const Source &source, qint64 size)
{
    char piece[pieceSize];
    qint64 sent = 0;
    while (!source.atEnd() && waitForRoom()) {
        const qint64 length = source.read(piece, pieceSize);
        if (length <= 0) {
            const QString text = "ft_Test - fread failed: file DataSize=0, No Data!!";
            note(text);
            emit errorMessageSignal(text);
            break;
        }

        const int written = PPCS_Write(m_session, m_channel, piece, int(length));
        if (written < 0) {
            note(pieceFailureText(written));
            break;
        }

        sent += written;
        emit p2pTransferFileValueSignal(transferPercent(sent, size));
        if (!m_debugStreamOnly)
            qDebug() << "p2p send size: " << sent;
        if (sent % logMarkInterval == 0)
            note("*");
    }
    return sent;
}

bool PlainSender::waitForRoom()
{
    while (!QThread::currentThread()->isInterruptionRequested()) {
        quint32 unsent = 0;
        if (const int code = PPCS_Check_Buffer(m_session, m_channel, &unsent, nullptr); code < 0) {
            const QString name = TransferUtilities::getP2PErrorCodeInfo(code);
            const QString text = QStringLiteral("PPCS_Check_Buffer ret=%1    %2").arg(code).arg(name);
            if (!m_debugStreamOnly)
                TV_LOG() << text;
            fail(text);
            qDebug() << text;
            return false;
        }

        const int pause = pauseMs(unsent);
        if (pause == 0)
            return true;
        QThread::msleep(pause);
    }
    return false;
}
