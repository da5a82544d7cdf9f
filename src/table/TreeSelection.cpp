#include "table/TreeSelection.h"

#include "table/ConnectionTree.h"
#include "table/NodeSelection.h"
#include "table/SelectedRuns.h"

#include <algorithm>
#include <utility>
#include <vector>

TreeSelection::TreeSelection(ConnectionNode *focused, const QList<ConnectionNode *> &selected,
                             const ConnectionTree *tree)
    : m_focused(focused)
{
    QSet<const ConnectionNode *> &set = m_set->nodes;
    m_set->made = true;
    set.reserve(selected.size());
    std::vector<ConnectionNode *> unique;
    unique.reserve(static_cast<std::size_t>(selected.size()));
    for (ConnectionNode *n : selected)
        if (n && !set.contains(n)) {
            set.insert(n);
            unique.push_back(n);
        }
    m_nodes.reserve(set.size());
    // A walk costs the tree's size, a sort the selection's size times its logarithm and depth.
    if (tree && set.size() * 8 >= tree->nodeCount()) {
        ConnectionTree::forEachBelow(tree->invisibleRoot(), [this, &set](ConnectionNode *n) {
            if (set.contains(n))
                m_nodes.append(n);
        });
        return;
    }
    // Each node's path is worked out once, not once per comparison.
    std::vector<std::pair<std::vector<int>, ConnectionNode *>> keyed;
    keyed.reserve(unique.size());
    for (ConnectionNode *n : unique)
        keyed.emplace_back(PreorderPath(n), n);
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &k : keyed)
        m_nodes.append(k.second);
}

TreeSelection TreeSelection::inTreeOrder(ConnectionNode *focused, QList<ConnectionNode *> nodes)
{
    TreeSelection s;
    s.m_focused = focused;
    s.m_nodes = std::move(nodes);
    return s;
}

TreeSelection TreeSelection::ofRuns(ConnectionNode *focused, const std::vector<RowRun> &runs, const ConnectionTree &tree)
{
    auto selected = std::make_shared<const SelectedRuns>(runs);
    TreeSelection s = inTreeOrder(focused, selected->preorder(tree.invisibleRoot()));
    s.m_runs = std::move(selected);
    return s;
}

TreeSelection TreeSelection::everyNode(ConnectionNode *focused, QList<ConnectionNode *> nodes,
                                       const ConnectionTree &tree)
{
    TreeSelection s = inTreeOrder(focused, std::move(nodes));
    s.m_wholeTree = &tree;
    s.m_wholeCount = tree.nodeCount();
    s.m_wholeRemovals = tree.removals();
    return s;
}

TreeSelection TreeSelection::without(const ConnectionNode *node) const
{
    if (!contains(node))
        return *this;
    // A copy keeps the focus, the tree it was made from and the set made already, which
    // serves the new selection too, with Node left out.
    TreeSelection s = *this;
    QList<ConnectionNode *> kept;
    kept.reserve(m_nodes.size() - 1);
    for (ConnectionNode *n : m_nodes)
        if (n != node)
            kept.append(n);
    s.m_nodes = std::move(kept);
    s.m_leftOut.append(node);
    return s;
}

const QSet<const ConnectionNode *> &TreeSelection::nodeSet() const
{
    if (!m_set->made) {
        m_set->nodes = QSet<const ConnectionNode *>(m_nodes.cbegin(), m_nodes.cend());
        m_set->made = true;
    }
    return m_set->nodes;
}

bool TreeSelection::holdsWholeTree() const
{
    return m_wholeTree && m_wholeTree->nodeCount() == m_wholeCount && m_wholeTree->removals() == m_wholeRemovals;
}

bool TreeSelection::holdsEveryConnection() const
{
    return holdsWholeTree()
        && std::all_of(m_leftOut.cbegin(), m_leftOut.cend(),
                       [this](const ConnectionNode *n) { return n == m_wholeTree->RootNode(); });
}

bool TreeSelection::isPartOf(const TreeSelection &other) const
{
    // Only copies and without() share the set; without() adds to the list of nodes left out.
    return m_set == other.m_set && m_leftOut.size() >= other.m_leftOut.size()
        && std::equal(other.m_leftOut.cbegin(), other.m_leftOut.cend(), m_leftOut.cbegin());
}

bool TreeSelection::contains(const ConnectionNode *node) const
{
    if (!node || m_leftOut.contains(node))
        return false;
    // A set of a million nodes takes longer to make than the command asking takes in all.
    if (holdsWholeTree())
        return node != m_wholeTree->invisibleRoot();
    if (m_runs)
        return m_runs->contains(node);
    return nodeSet().contains(node);
}
