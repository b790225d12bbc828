#pragma once

#include <QObject>

#include <cstdio>
#include <functional>

/// The earlier way to send a file: a header text on the text channel, then the bytes as they are, with no frames and
/// no acknowledgements. The pace is set by what the link library still holds. Interrupting the thread ends it.
class PlainSender : public QObject
{
    Q_OBJECT

public:
    PlainSender(int session, quint8 channel, QString filePath);

    /// Sends the file, closes the session and de-initialises the library. Failure texts are translated for the owner,
    /// whose signals of the same names carry this one's.
    template <typename Owner>
    void sendFor(Owner *owner, const QString &userName)
    {
        connect(this, &PlainSender::resultSendSignal, owner, &Owner::resultSendSignal, Qt::DirectConnection);
        connect(this, &PlainSender::errorMessageSignal, owner, &Owner::errorMessageSignal, Qt::DirectConnection);
        connect(this, &PlainSender::p2pTransferFileValueSignal, owner, &Owner::p2pTransferFileValueSignal,
                Qt::DirectConnection);
        send(userName, Owner::tr("File not found"), Owner::tr("Failed to open file"));
    }

    /// The same from a C stream, with no user name and no result, and with the debug stream for a log. Returns false if
    /// it did not get as far as the data, and so left the session open.
    bool sendStream(FILE *stream);

signals:
    void resultSendSignal(const QString &result);
    void errorMessageSignal(const QString &text);
    void p2pTransferFileValueSignal(int value);

private:
    /// Where the file's bytes come from.
    struct Source
    {
        std::function<bool()> atEnd;
        std::function<qint64(char *, qint64)> read;
    };

    void send(const QString &userName, const QString &notFoundText, const QString &cannotOpenText);
    void fail(const QString &text);
    void note(const QString &text) const;
    QString headerText(qint64 size) const;
    int writeHeader(const QString &text) const;
    qint64 sendPieces(const Source &source, qint64 size);
    bool waitForRoom();

    const int m_session;
    const quint8 m_channel;
    const QString m_filePath;
    bool m_debugStreamOnly = false;
};
