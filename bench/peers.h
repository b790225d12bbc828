#pragma once

#include <QProcess>

namespace Bench {

/// Notices of the nozzle's temperature, which rises by a degree with each, from each of the first few printers.
struct Schedule
{
    int printers = 1;
    int rounds = 0;
    int firstDegrees = 0;
    int period = 0;   ///< milliseconds from one round to the next
    int stagger = 0;  ///< milliseconds from one printer to the next
    qint64 start = 0; ///< see now()

    qint64 due(int printer, int round) const { return start + round * period + printer * stagger; }
};

/// The cloud, the broker and the printers, in a process of their own, so that their memory is not counted.
class Peers
{
public:
    static constexpr int printerCount = 50;
    static constexpr char serveOption[] = "--serve-peers";

    /// The other process's main function.
    static int serve();

    /// Starts the other process, and makes this application ready for its peers.
    explicit Peers(const QString &program);
    ~Peers();

    static QString printerName(int index);

    /// Has the cloud list only the first few printers.
    void list(int printers);

    /// Returns when the last of the first few printers has had a status query.
    void awaitStatusQueries(int printers);

    /// Returns at once.
    void play(const Schedule &schedule);

    /// Waits for the printer's job, and returns its G-code's MD5.
    QByteArray jobDigest(int printer);

private:
    QByteArray ask(const QByteArray &request);

    QProcess m_process;
};

} // namespace Bench
