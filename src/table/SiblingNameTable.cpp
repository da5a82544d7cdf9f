/*
 * Keeps entries in insertion order and indexes them through a power-of-two table of slots probed
 * linearly. A slot packs the hash's upper half with the entry's index + 1, and zero means empty.
 * operator[] grows the slots before adding, so they stay at most half full. grow() rebuilds the
 * slots from the stored hashes without rehashing any names.
 */
#include "table/SiblingNameTable.h"

#include "platform/BytesKey.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t SmallestTable = 16;
constexpr std::uint64_t HashPart = 0xFFFFFFFF00000000ULL;
constexpr std::uint64_t EntryPart = 0xFFFFFFFFULL;

std::uint64_t slotFor(std::size_t hash, std::size_t entry)
{
    return (static_cast<std::uint64_t>(hash) & HashPart) | (entry + 1);
}

std::size_t entryOf(std::uint64_t slot)
{
    return static_cast<std::size_t>(slot & EntryPart) - 1;
}

} // namespace

void SiblingNameTable::clear(qsizetype expected)
{
    const auto names = static_cast<std::size_t>(std::max<qsizetype>(expected, 0));
    m_entries.clear();
    m_entries.reserve(names);
    // Room is twice the expected names, rounded up to a power of two. For example, 20 names give
    // 64 slots, and 5 give the minimum 16.
    m_slots.assign(std::bit_ceil(std::max(SmallestTable, names * 2)), 0);
    m_seed = QHashSeed::globalSeed();
}

std::size_t SiblingNameTable::slotOf(QByteArrayView name, std::size_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    const std::uint64_t part = static_cast<std::uint64_t>(hash) & HashPart;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::uint64_t slot = m_slots[at];
        if (slot == 0 || ((slot & HashPart) == part && m_entries[entryOf(slot)].name == name))
            return at;
    }
}

int &SiblingNameTable::operator[](QByteArrayView name)
{
    // Growth is checked before adding. With 16 slots, the 9th name (9·2 = 18 > 16) doubles them to
    // 32, which keeps an empty slot for slotOf to stop at.
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        grow();
    const std::size_t hash = HashBytes(name, m_seed);
    const std::size_t at = slotOf(name, hash);
    if (m_slots[at] != 0)
        return m_entries[entryOf(m_slots[at])].number;
    m_entries.push_back({name, hash, 0});
    m_slots[at] = slotFor(hash, m_entries.size() - 1);
    return m_entries.back().number;
}

int SiblingNameTable::value(QByteArrayView name) const
{
    // Before any clear() there are no slots, and the mask in slotOf would wrap around.
    if (m_slots.empty())
        return 0;
    const std::uint64_t slot = m_slots[slotOf(name, HashBytes(name, m_seed))];
    return slot == 0 ? 0 : m_entries[entryOf(slot)].number;
}

void SiblingNameTable::grow()
{
    m_slots.assign(std::max(SmallestTable, m_slots.size() * 2), 0);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::size_t at = m_entries[i].hash & mask;
        while (m_slots[at] != 0)
            at = (at + 1) & mask;
        m_slots[at] = slotFor(m_entries[i].hash, i);
    }
}
