#include "table/NameClashFinder.h"

#include "platform/BytesKey.h"
#include "table/ConnectionTree.h"
#include "table/TreeRules.h"

#include <QHashFunctions>

#include <bit>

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
    // Open addressing, at most half full.
    const std::size_t size = std::bit_ceil(static_cast<std::size_t>(m_names.size()) * 2);
    const std::size_t mask = size - 1;
    m_slots.assign(size, -1);
    const std::size_t seed = QHashSeed::globalSeed();
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const QByteArrayView name = m_names[i];
        std::size_t at = HashBytes(name, seed) & mask;
        for (; m_slots[at] >= 0; at = (at + 1) & mask)
            if (m_names[m_slots[at]] == name)
                return true;
        m_slots[at] = i;
    }
    return false;
}
