/*
 * Gathers the names of a node's children that are not separators, then reports whether any name
 * occurs twice. Up to Few names are compared pair by pair; more are counted in m_counts, stopping
 * at a name's second sighting.
 */
#include "table/NameClashFinder.h"

#include "table/ConnectionTree.h"
#include "table/TreeRules.h"

bool NameClashFinder::clash(const ConnectionNode *parent)
{
    const int count = parent ? parent->childCount() : 0;
    m_names.clear();
    // Separators never clash: they keep their names whatever their siblings are called.
    for (int i = 0; i < count; ++i)
        if (const QByteArray &name = parent->child(i)->data.Name; !IsSeparatorName(name))
            m_names.append(name);
    // At Few = 16 names, the nested loops make at most 16·15/2 = 120 comparisons.
    if (m_names.size() <= Few) {
        for (qsizetype i = 0; i < m_names.size(); ++i)
            for (qsizetype j = i + 1; j < m_names.size(); ++j)
                if (m_names[i] == m_names[j])
                    return true;
        return false;
    }
    m_counts.clear(m_names.size());
    for (const QByteArrayView name : std::as_const(m_names))
        if (++m_counts[name] == 2)
            return true;
    return false;
}
