#include "table/LevelPlacer.h"

LevelPlacer::LevelPlacer(ConnectionTree &tree, ConnectionNode *base, qint64 topLevel, int row)
    : m_tree(tree),
      m_base(base),
      m_anchor(row >= 0 ? base->child(row) : nullptr),
      m_holder(m_built.addChild(nullptr)),
      m_open{{m_holder, false}},
      m_topLevel(topLevel),
      m_prevLevel(topLevel)
{
    // Built at the depth they will have, so committing them needs no new levels.
    m_holder->data.Level = base->data.Level;
}

void LevelPlacer::finishGroups(std::size_t depth)
{
    while (m_open.size() > depth + 1) {
        const OpenGroup done = m_open.back();
        m_open.pop_back();
        const bool clash = m_names.clash(done.parent);
        ConnectionTree::takeNamesAsFound(done.parent, clash, done.clashBelow);
        m_open.back().clashBelow = m_open.back().clashBelow || clash || done.clashBelow;
    }
}

ConnectionNode *LevelPlacer::place(rVTNodeData record)
{
    const qint64 level = record.Level;
    if (level != m_prevLevel) {
        if (level == m_topLevel || !m_last) {
            finishGroups(0);
        } else if (level > m_prevLevel) {
            m_open.push_back({m_last, false});
        } else {
            // 64-bit: hostile levels cannot overflow the count, and the climb ends at Base.
            // The record joins the group of the ancestor it climbs to: every group below
            // that one is finished.
            const qint64 climbs = m_prevLevel - level;
            const auto deepest = static_cast<qint64>(m_open.size()) - 1;
            finishGroups(static_cast<std::size_t>(climbs >= deepest ? 0 : deepest - climbs));
        }
        m_prevLevel = level;
    }
    m_last = m_built.addChild(m_open.back().parent, std::move(record));
    return m_last;
}

QList<ConnectionNode *> LevelPlacer::commit(int count)
{
    finishGroups(0);
    if (count < 0)
        count = m_holder->childCount();
    return m_tree.takeChildren(m_built, m_holder, count, m_base, m_anchor ? m_anchor->row() : -1);
}
