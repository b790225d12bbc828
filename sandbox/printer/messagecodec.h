#pragma once

#include <QByteArrayList>

#include <optional>

namespace Sandbox {

/// A printer's side of the frames on the broker.
class MessageCodec
{
public:
    enum class Header { Short, Long };

    /// The key is given as 64 hexadecimal digits.
    MessageCodec(const QByteArray &key, QByteArray iv, Header header);

    /// One frame, or the fragments of a text that is long, yet short enough for the plugin to put together.
    QByteArrayList encode(const QByteArray &text) const;

    /// The text of a command: a single frame with the long header, under this key.
    std::optional<QByteArray> decode(const QByteArray &frame) const;

private:
    std::optional<QByteArray> cipher(const QByteArray &input, bool encrypt) const;
    QByteArray frame(quint8 packetType, const QByteArray &payload) const;

    QByteArray m_key;
    QByteArray m_iv;
    Header m_header;
};

} // namespace Sandbox
