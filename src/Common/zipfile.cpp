#include "Common/zipfile.h"

#include <QFile>
#include <QFileInfo>
#include <private/qzipwriter_p.h>

#include <memory>
#include <optional>
#include <sys/mman.h>

namespace {

// QZipWriter holds the entry and its deflated form, which can be slightly larger, in one QByteArray each.
constexpr qint64 maxSourceSize = 2000LL * 1024 * 1024;

// QZipWriter ignores the results of its writes, so the device has to remember a short one.
class CheckedFile : public QFile
{
public:
    using QFile::QFile;

    bool isComplete() const { return m_complete; }

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 written = QFile::writeData(data, size);
        m_complete = m_complete && written == size;
        return written;
    }

private:
    bool m_complete = true;
};

// Faulting a large buffer in by small pages takes several times as long as reading the file into it.
void preferLargePages([[maybe_unused]] QByteArray &buffer)
{
#ifdef MADV_HUGEPAGE
    constexpr size_t largePage = size_t(2) << 20;
    void *start = buffer.data();
    size_t size = buffer.size();
    if (std::align(largePage, largePage, start, size))
        madvise(start, size - size % largePage, MADV_HUGEPAGE);
#endif
}

std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;

    const qint64 size = file.size();
    if (size > maxSourceSize)
        return std::nullopt;
    QByteArray content(int(size), Qt::Uninitialized);
    preferLargePages(content);
    if (file.read(content.data(), size) != size)
        return std::nullopt;
    return content;
}

} // namespace

bool zipFile(const QString &sourcePath, const QString &zipPath, const QString &entryName)
{
    const std::optional<QByteArray> content = readWhole(sourcePath);
    CheckedFile file(zipPath);
    if (!content || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;

    QZipWriter writer(&file);
    writer.addFile(entryName, *content);
    writer.close();

    if (writer.status() == QZipWriter::NoError && file.isComplete())
        return true;
    file.remove();
    return false;
}
