#include "table/NameClashFinder.h"

#include "table/ConnectionTree.h"
#include "table/TreeRules.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// A hash of our own for the names. Qt's for byte strings runs on the processor's vector
// units, and on some processors that slows the code after it for a while: checking the
// groups as a table is read made the whole read a third slower.
std::uint64_t nameHash(QByteArrayView name, std::uint64_t seed)
{
    constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15ULL;
    std::uint64_t h = seed ^ (static_cast<std::uint64_t>(name.size()) * Odd);
    const auto mix = [&h](std::uint64_t word) {
        h = (h ^ word) * Odd;
        h ^= h >> 29;
    };
    const char *p = name.data();
    qsizetype left = name.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, static_cast<std::size_t>(left));
        mix(word);
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 33);
}

} // namespace

bool NameClashFinder::clash(const ConnectionNode *parent)
{
    const int count = parent ? parent->childCount() : 0;
    m_names.clear();
    // Separators never clash: they keep their names whatever their siblings are called.
    for (int i = 0; i < count; ++i)
        if (const QByteArray &name = parent->child(i)->data.Name; !IsSeparatorName(name))
            m_names.append(name);
    if (m_names.size() <= Few) {
        for (qsizetype i = 0; i < m_names.size(); ++i)
            for (qsizetype j = i + 1; j < m_names.size(); ++j)
                if (m_names[i] == m_names[j])
                    return true;
        return false;
    }
    // Open addressing, at most half full, seeded per process as Qt seeds its own hashes.
    const std::size_t size = std::bit_ceil(static_cast<std::size_t>(m_names.size()) * 2);
    const std::size_t mask = size - 1;
    m_slots.assign(size, -1);
    const std::uint64_t seed = QHashSeed::globalSeed();
    // Names made to collide cost a sort instead of a probe along every slot taken.
    qsizetype probesLeft = 8 * m_names.size();
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const QByteArrayView name = m_names[i];
        std::size_t at = nameHash(name, seed) & mask;
        for (; m_slots[at] >= 0; at = (at + 1) & mask) {
            if (m_names[m_slots[at]] == name)
                return true;
            if (--probesLeft < 0) {
                std::sort(m_names.begin(), m_names.end());
                return std::adjacent_find(m_names.cbegin(), m_names.cend()) != m_names.cend();
            }
        }
        m_slots[at] = i;
    }
    return false;
}
