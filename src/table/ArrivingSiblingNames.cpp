/*
 * Maps each name among one parent's children to the index plus one of its holder, so each arrival
 * is checked against that table alone instead of against every sibling again.
 */
#include "table/ArrivingSiblingNames.h"

#include "table/ConnectionTree.h"
#include "table/TreeRules.h"

#include <algorithm>

ArrivingSiblingNames::ArrivingSiblingNames(const ConnectionNode *parent, const ConnectionNode *anchor)
{
    m_names.clear(parent->childCount());
    m_holders.reserve(static_cast<std::size_t>(parent->childCount()));
    // A child counts as before the arrivals when its row is above the anchor's; with a null
    // anchor, every child does.
    const int anchorRow = anchor ? anchor->row() : parent->childCount();
    for (int i = 0; i < parent->childCount(); ++i) {
        ConnectionNode *child = parent->child(i);
        // Of separators of one name, the last is the holder; nothing asks which.
        int &held = m_names[child->data.Name];
        if (held == 0) {
            m_holders.push_back({child, i < anchorRow});
            held = static_cast<int>(m_holders.size());
        } else {
            m_holders[static_cast<std::size_t>(held - 1)] = {child, i < anchorRow};
        }
    }
}

void ArrivingSiblingNames::hold(QByteArrayView name, Holder holder)
{
    m_holders.push_back(holder);
    m_names[name] = static_cast<int>(m_holders.size());
}

// An unknown name is simply recorded. Otherwise the later of the two in the children's order is
// renamed: a holder marked before stands ahead of Node, so Node takes the copy name; otherwise the
// holder does, and Node takes over the name.
int ArrivingSiblingNames::arrived(ConnectionTree &tree, ConnectionNode *node)
{
    const QByteArray name = node->data.Name;
    const int held = m_names.value(name);
    if (held == 0) {
        hold(node->data.Name, {node, true});
        return 0;
    }
    Holder &holder = m_holders[static_cast<std::size_t>(held - 1)];
    // A child moved within its parent keeps its name; separators keep theirs whatever clashes.
    if (holder.node == node || IsSeparatorName(name)) {
        if (holder.node == node)
            holder.before = true;
        return 0;
    }
    ConnectionNode *later = holder.before ? node : holder.node;
    const bool laterBefore = later == node;
    // Copy numbers start at the remembered next number (at least 1) and climb past each taken
    // name; the number after the one given is remembered for the next clash on this name.
    int k = std::max(1, m_nextCopy.value(name));
    QByteArray candidate = CopyName(name, k);
    while (m_names.value(candidate) > 0)
        candidate = CopyName(name, ++k);
    m_nextCopy[name] = k + 1;
    if (later != node)
        holder = {node, true};
    m_replaced.append(later->data.Name);
    later->data.Name = std::move(candidate);
    hold(later->data.Name, {later, laterBefore});
    tree.notifyChanged(later);
    return 1;
}
