#pragma once

#include "platform/AtomicFileWriter.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

// A file written whole through AtomicFileWriter, a large piece at a time: what the caller
// appends to buffer() goes to the file whenever the buffer holds a piece, so a large file
// never sits in memory whole and the writes stay few. Once a file grows beyond a small first
// piece, the pieces are written on a thread kept for writing files while the caller fills the
// next one, so making the bytes and writing them overlap; that thread also gives the file its
// name. The file takes its name only in a commit() that follows writes that all succeeded.
class ChunkedFileWriter
{
public:
    explicit ChunkedFileWriter(const QString &path);
    // Waits for the pieces handed over; without a commit the old file stays as it was.
    ~ChunkedFileWriter();
    ChunkedFileWriter(const ChunkedFileWriter &) = delete;
    ChunkedFileWriter &operator=(const ChunkedFileWriter &) = delete;

    bool open();
    // Where the file's next bytes are appended.
    QByteArray &buffer() { return m_buffer; }
    // Hands the buffer over to be written once it holds a piece; false once a write has
    // failed (a failure may be told a piece or two after the piece that failed).
    bool writeWhenFull() { return m_buffer.size() < m_piece ? !m_failed.load(std::memory_order_relaxed) : handOver(); }
    // Writes what is left and gives the file its name. False when any write failed: the old
    // file is then as it was.
    bool commit();

private:
    static constexpr qsizetype Piece = 1 << 20;
    // The first piece is small: writing, which takes longer than making the bytes, then starts
    // almost at once instead of after a whole piece was made (a tenth of a 6 MB save).
    static constexpr qsizetype FirstPiece = 128 << 10;
    // Pieces waiting for the writing thread at most: the caller waits for room beyond them.
    static constexpr std::size_t PiecesQueued = 2;

    enum class Ending { None, Drop, Commit };

    bool handOver();
    // Queues the buffer for the writing thread, waiting for room; More: more bytes follow.
    void queueBuffer(bool more);
    // Writes the buffer on the caller's thread and empties it; false once a write has failed.
    bool writeBufferHere();
    // The writing thread's work: the pieces in order, then the commit when asked for one.
    void writePieces();
    // Lets the writing thread write what it was given, commit when asked, and end.
    void finishWrites(Ending ending);

    AtomicFileWriter m_file;
    QByteArray m_buffer;
    std::atomic<bool> m_failed{false};

    // Shared with the writing thread.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_queued;
    std::vector<QByteArray> m_emptied;
    Ending m_ending = Ending::None;
    bool m_writing = false;    // the writing thread's work is under way
    bool m_committed = false;  // the writing thread's commit succeeded

    // The caller's alone.
    bool m_started = false;
    bool m_noThread = false;
    qsizetype m_piece = FirstPiece;  // the size at which the buffer is handed over
};
