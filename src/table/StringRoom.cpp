#include "table/StringRoom.h"

#include <algorithm>

char *StringRoom::take(qsizetype size, qint64 coming)
{
    // A long record has an allocation of its own: it would leave most of a shared one unused,
    // and the short ones after it go on filling the one they share.
    if (size > Chunk / 4) {
        m_single = QByteArray(size, Qt::Uninitialized);
        m_last = &m_single;
        return m_single.data();
    }
    if (!m_chunkBase || m_chunk.size() - m_chunkUsed < size) {
        m_chunk = QByteArray(static_cast<qsizetype>(std::clamp<qint64>(coming, size, Chunk)), Qt::Uninitialized);
        // Written through this pointer from now on: data() on the shared array would copy it.
        // Only bytes no string refers to yet are written.
        m_chunkBase = m_chunk.data();
        m_chunkUsed = 0;
    }
    m_last = &m_chunk;
    char *at = m_chunkBase + m_chunkUsed;
    m_chunkUsed += size;
    return at;
}

QByteArray StringRoom::share(const char *from, qsizetype size)
{
    if (size == 0 || !m_last)
        return {};
    QByteArray::DataPointer view = m_last->data_ptr();  // one more reference to the allocation
    view.ptr = const_cast<char *>(from);
    view.size = size;
    return QByteArray(std::move(view));
}
