#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

// The names of one group of siblings, each with a number its user keeps for it: how many
// siblings hold it, or where the user keeps more about it. A name is viewed where its bytes
// lie, not copied, so the bytes of a name in the table must stay as they are until the table
// is cleared. Open addressing, at most half full; a slot keeps part of its name's hash, so a
// probe reads a name's bytes only when that part matches.
class SiblingNameTable
{
public:
    // Forgets every name, keeping room for about Expected names without growing.
    void clear(qsizetype expected);

    // The number of Name; a name not in the table yet is added with 0. Valid until the next
    // name is added.
    int &operator[](QByteArrayView name);
    // The number of Name, 0 for a name not in the table.
    int value(QByteArrayView name) const;

private:
    struct Entry
    {
        QByteArrayView name;
        std::size_t hash = 0;
        int number = 0;
    };

    // The slot holding Name, or else the empty slot where it belongs.
    std::size_t slotOf(QByteArrayView name, std::size_t hash) const;
    void grow();

    std::vector<Entry> m_entries;
    // Empty as 0; else the upper half of the name's hash, then its entry's index + 1.
    std::vector<std::uint64_t> m_slots;
    std::size_t m_seed = 0;
};
