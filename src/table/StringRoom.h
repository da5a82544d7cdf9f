#pragma once

#include <QByteArray>

// Room the strings of records being read are copied into: one allocation holds the strings of
// many short records, so a table is read without an allocation per record. Each string stays
// a string of its own (a change to one copies it out first), and an allocation goes once no
// string in it is left: records read together and removed together, as branches are, give it
// back at once.
class StringRoom
{
public:
    // Size bytes of room that no string refers to yet: the caller writes them all before
    // share() hands any of them out. Coming: the most that this and the records still to be
    // read can need (the bytes they are read from), so a short input takes no more.
    char *take(qsizetype size, qint64 coming);
    // The Size bytes at From, room the last take() gave, as a string sharing the allocation.
    QByteArray share(const char *from, qsizetype size);

private:
    // About a hundred records of a usual table in each.
    static constexpr qsizetype Chunk = 64 << 10;

    QByteArray m_chunk;        // the allocation short records share
    char *m_chunkBase = nullptr;  // taken while m_chunk was nobody else's
    qsizetype m_chunkUsed = 0;
    QByteArray m_single;       // a long record's own allocation
    QByteArray *m_last = nullptr;
};
