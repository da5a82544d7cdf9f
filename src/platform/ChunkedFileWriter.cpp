#include "platform/ChunkedFileWriter.h"

#include <QThreadPool>

#include <utility>

namespace {

// The room for a piece and a record beyond it, taken once for each buffer and kept.
constexpr qsizetype BufferRoom(qsizetype piece)
{
    return piece + piece / 4;
}

// Threads kept between files: starting one costs as much as writing a megabyte, and the
// thread that writes a file's pages also frees those of the file it replaces, which the next
// file written there takes back at once (pages freed on another processor come slower).
QThreadPool &writingThreads()
{
    struct WritingThreads : QThreadPool
    {
        WritingThreads() { setMaxThreadCount(4); }
    };
    static WritingThreads pool;
    return pool;
}

} // namespace

ChunkedFileWriter::ChunkedFileWriter(const QString &path) : m_file(path) {}

ChunkedFileWriter::~ChunkedFileWriter()
{
    finishWrites(Ending::Drop);
}

bool ChunkedFileWriter::open()
{
    m_failed = !m_file.open();
    if (!m_failed)
        m_buffer.reserve(BufferRoom(Piece));
    return !m_failed;
}

bool ChunkedFileWriter::handOver()
{
    if (m_failed) {
        m_buffer.resize(0);
        return false;
    }
    m_piece = Piece;
    // A file of one first piece is written without a thread; without one to be had (every
    // kept thread busy with another file), on the caller's.
    if (!m_started && !m_noThread) {
        // Set before the thread may look.
        m_writing = true;
        m_started = writingThreads().tryStart([this] { writePieces(); });
        if (!m_started) {
            m_writing = false;
            m_noThread = true;
        }
    }
    if (m_noThread)
        return writeBufferHere();
    queueBuffer(true);
    return !m_failed;
}

void ChunkedFileWriter::queueBuffer(bool more)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queued.size() < PiecesQueued; });
    m_queued.push_back(std::exchange(m_buffer, QByteArray()));
    if (more && !m_emptied.empty()) {
        m_buffer = std::move(m_emptied.back());
        m_emptied.pop_back();
    }
    lock.unlock();
    m_changed.notify_all();
    if (more && m_buffer.capacity() < BufferRoom(Piece))
        m_buffer.reserve(BufferRoom(Piece));
}

void ChunkedFileWriter::writePieces()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_queued.empty() || m_ending != Ending::None; });
        if (m_queued.empty())
            break;
        QByteArray piece = std::move(m_queued.front());
        m_queued.pop_front();
        lock.unlock();
        // After a failure the rest is dropped: the file will not take the name.
        if (!m_failed && !m_file.write(piece))
            m_failed = true;
        piece.resize(0);
        lock.lock();
        m_emptied.push_back(std::move(piece));
        m_changed.notify_all();
    }
    if (m_ending == Ending::Commit) {
        lock.unlock();
        const bool committed = !m_failed && m_file.commit();
        lock.lock();
        m_committed = committed;
    }
    // Told with the lock held: once it is let go the caller may be gone.
    m_writing = false;
    m_changed.notify_all();
}

void ChunkedFileWriter::finishWrites(Ending ending)
{
    if (!m_started)
        return;
    std::unique_lock lock(m_mutex);
    if (m_ending == Ending::None)
        m_ending = ending;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_writing; });
}

bool ChunkedFileWriter::writeBufferHere()
{
    if (!m_failed && !m_buffer.isEmpty() && !m_file.write(m_buffer))
        m_failed = true;
    m_buffer.resize(0);
    return !m_failed;
}

bool ChunkedFileWriter::commit()
{
    if (m_started && !m_failed) {
        // The rest follows the pieces, and the thread that wrote them names the file.
        if (!m_buffer.isEmpty())
            queueBuffer(false);
        finishWrites(Ending::Commit);
        if (!m_committed)
            m_file.cancel();
        return m_committed;
    }
    finishWrites(Ending::Drop);
    if (!writeBufferHere()) {
        m_file.cancel();
        return false;
    }
    return m_file.commit();
}
