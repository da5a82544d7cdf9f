#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

// The names of one group of siblings, each with the number of siblings that hold it. A name is
// viewed where its bytes lie, not copied, so the bytes of a name counted must stay as they are
// until the counts are cleared. Open addressing, at most half full; a slot keeps part of its
// name's hash, so a probe reads a name's bytes only when that part matches.
class SiblingNameCounts
{
public:
    // Forgets every name, keeping room for about Expected names without growing.
    void clear(qsizetype expected);

    // The count of Name; a name not counted yet is added with 0.
    int &operator[](QByteArrayView name);
    // The count of Name, 0 for a name not counted.
    int value(QByteArrayView name) const;

private:
    struct Entry
    {
        QByteArrayView name;
        std::size_t hash = 0;
        int count = 0;
    };

    // The slot holding Name, or else the empty slot where it belongs.
    std::size_t slotOf(QByteArrayView name, std::size_t hash) const;
    void grow();

    std::vector<Entry> m_entries;
    // Empty as 0; else the upper half of the name's hash, then its entry's index + 1.
    std::vector<std::uint64_t> m_slots;
    std::size_t m_seed = 0;
};
