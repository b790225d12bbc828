/*
 * Receives a zip as a header, data frames and an end frame, and acknowledges them. serve() cuts
 * frames from the session's buffer, faultFor() finds any planned misbehaviour, take() settles the
 * status, and handle() answers before it stores or unpacks. The header and the running MD5 are
 * used by the serving side alone, while the faults, the zip and the records are guarded by
 * m_mutex. As the transfer's state lives here and not in the session, it can go on in a new one.
 */
#include "sandbox/printer/filereceiver.h"

#include <QTimer>

namespace Sandbox {

using namespace TransferCodec;

namespace {

constexpr int commandChannel = 0;
constexpr int dataChannel = 1;
constexpr int chunkSize = 128 * 1024;

/// The statuses of an acknowledgement. The sender tries again after either of the two that ask it to.
enum Status { Taken = 0, NotNow = 1, AgainDamaged = -2, AgainLater = -3, Refused = -4 };

// The advice to level travels by way of the broker. This gives it time to reach the sender before the answer does.
constexpr int levellingAdviceLeadMs = 1500;

} // namespace

FileReceiver::FileReceiver(Config config)
    : m_config(std::move(config))
    , m_server([this](const QString &targetId) { return admits(targetId); },
               [this](LinkSession &session) { serve(session); })
{
}

void FileReceiver::setFault(int frame, Fault fault, int times)
{
    const QMutexLocker lock(&m_mutex);
    m_faults[frame] = {fault, times};
    // A held frame still lies in its session's buffer, and serving again makes it meet the new
    // plan. The mutex is not recursive and faultFor() takes it too, so this relies on serveAgain()
    // not waiting for serve().
    m_holding = false;
    m_server.serveAgain();
}

void FileReceiver::clearFaults()
{
    const QMutexLocker lock(&m_mutex);
    m_faults.clear();
    m_holding = false;
    m_server.serveAgain();
}

bool FileReceiver::isHolding() const
{
    const QMutexLocker lock(&m_mutex);
    return m_holding;
}

QList<FileReceiver::File> FileReceiver::files() const
{
    const QMutexLocker lock(&m_mutex);
    return m_files;
}

QByteArray FileReceiver::latestBytes() const
{
    const QMutexLocker lock(&m_mutex);
    return m_zip;
}

void FileReceiver::clearRecords()
{
    const QMutexLocker lock(&m_mutex);
    m_files.clear();
    m_zip.clear();
}

bool FileReceiver::admits(const QString &targetId) const
{
    // Peer "p1" with key "k1" is reached as "p1:k1". Without an isReachable callback the printer
    // counts as reachable.
    return targetId == m_config.peerId + ':' + m_config.transferKey
           && (!m_config.isReachable || m_config.isReachable());
}

void FileReceiver::serve(LinkSession &session)
{
    while (const std::optional<Frame> frame = firstFrame(session.received(dataChannel))) {
        const std::optional<Fault> fault = faultFor(*frame);
        // Leaves before the frame is removed, so it is still first in the buffer when serving
        // resumes.
        if (fault == Fault::Hold)
            return;
        session.received(dataChannel).remove(0, frame->wireSize);
        handle(session, *frame, fault);
    }
}

std::optional<FileReceiver::Fault> FileReceiver::faultFor(const Frame &frame)
{
    // Offset 0 is frame 1, 131,072 is frame 2 and 262,144 is frame 3.
    const int dataFrame = 1 + int(frame.offset / chunkSize);
    const int number = frame.type == HeaderFrame ? headerFrame : frame.type == EndFrame ? endFrame : dataFrame;

    const QMutexLocker lock(&m_mutex);
    const auto planned = m_faults.find(number);
    if (planned == m_faults.end() || planned->times == 0)
        return std::nullopt;
    // A hold is not counted down: it lasts until the plan is replaced or cleared. Other faults
    // wear off, and at zero the entry stays but has no effect.
    if (planned->fault == Fault::Hold)
        m_holding = true;
    else
        --planned->times;
    return planned->fault;
}

void FileReceiver::handle(LinkSession &session, const Frame &frame, std::optional<Fault> fault)
{
    if (fault == Fault::Ignore)
        return;
    if (fault == Fault::Cut) {
        session.close();
        return;
    }

    // Stands unless something below replaces it, so both Fault::Refuse and a missing session
    // command end in a refusal.
    int status = Refused;
    if (fault == Fault::AskAgain || !frame.intact)
        status = AgainDamaged;
    else if (fault != Fault::Refuse && isSessionCommand(session.received(commandChannel)))
        status = take(frame);

    // The bytes are made now and kept in the lambda, because the frame may be gone when the timer
    // fires.
    const auto answer = [&session, bytes = acknowledgement(frame, status)] { session.send(dataChannel, bytes); };
    // With the session as its context, the timer does nothing if the session is destroyed first.
    // Under LoseAnswer the frame is still stored below, and so the sender's repeat meets bytes
    // that are already there.
    if (status == AgainLater)
        QTimer::singleShot(levellingAdviceLeadMs, &session, answer);
    else if (fault != Fault::LoseAnswer)
        answer();

    // After the answer, while the sender prepares its next frame.
    if (frame.type == DataFrame && status == Taken)
        store(frame);
    if (frame.type == EndFrame && status == Taken)
        unpack();
}

int FileReceiver::take(const Frame &frame)
{
    if (frame.type == HeaderFrame)
        return takeHeader(frame);
    if (m_header && frame.type == DataFrame)
        return takeData(frame);
    if (m_header && frame.type == EndFrame)
        return takeEnd();
    return Refused;
}

int FileReceiver::takeHeader(const Frame &frame)
{
    // Even a header that is then turned down ends the earlier transfer. Until one is accepted,
    // take() refuses data and end frames.
    m_header.reset();
    const std::optional<Header> header = readHeader(frame.data);
    if (!header)
        return Refused;

    const Admission admission = m_config.offer ? m_config.offer() : Admission::Accepted;
    if (admission != Admission::Accepted)
        return admission == Admission::Busy ? NotNow : AgainLater;

    m_header = header;
    m_md5.reset();
    const QMutexLocker lock(&m_mutex);
    m_zip.clear();
    return Taken;
}

int FileReceiver::takeData(const Frame &frame)
{
    const QMutexLocker lock(&m_mutex);
    // The frame's counter has eight bits and wraps after 256 chunks: at offset 33,554,432 the
    // quotient is 256 and the expected count 0.
    const bool counted = frame.count == quint8(frame.offset / chunkSize);
    // An offset past the stored bytes would leave a gap, whereas a smaller one is a repeat that
    // store() sorts out. The sum keeps the zip within the size that the header announced.
    if (!counted || frame.offset > m_zip.size() || frame.offset + frame.data.size() > m_header->size)
        return Refused;
    return Taken;
}

void FileReceiver::store(const Frame &frame)
{
    const QMutexLocker lock(&m_mutex);
    // A frame comes twice when its acknowledgement was lost.
    if (frame.offset < m_zip.size()) {
        // A hash cannot be wound back, so it is rebuilt from the bytes that stay. With 262,144
        // stored and the frame at 131,072 repeated, the zip is cut to 131,072 and the frame
        // appended anew.
        m_zip.truncate(int(frame.offset));
        m_md5.reset();
        m_md5.addData(m_zip);
    }
    m_zip += frame.data;
    m_md5.addData(frame.data);
}

int FileReceiver::takeEnd()
{
    // latestBytes() takes the mutex itself, so it must not be held here. toHex() writes lower-case
    // digits, and the header's sum has to match them exactly.
    const bool whole = latestBytes().size() == m_header->size && m_md5.result().toHex() == m_header->md5;
    return whole ? Taken : Refused;
}

void FileReceiver::unpack()
{
    File file{*m_header, latestBytes(), {}, {}, {}};
    // Closes the transfer even if unzipping fails, so further data needs a new header. The copy in
    // the file was made before this.
    m_header.reset();
    const std::optional<ZipEntry> entry = unzip(file.zip);
    if (!entry)
        return;
    file.entryName = entry->name;
    // "plates/a.gcode" becomes "a.gcode", and a name without a slash stays whole.
    file.name = entry->name.section('/', -1);
    file.content = entry->content;

    // Released before the delivery, so that the callback can call files() or clearRecords()
    // without a deadlock.
    m_mutex.lock();
    m_files << file;
    m_mutex.unlock();
    if (m_config.deliver)
        m_config.deliver(file);
}

} // namespace Sandbox
