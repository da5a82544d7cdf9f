/*
 * Normalises a list of row runs into sorted, disjoint runs per parent. contains() is one hash
 * lookup plus a binary search. preorder() walks down only the branches that lead to selected rows
 * and emits those rows' nodes depth first.
 */
#include "table/SelectedRuns.h"

#include "table/ConnectionTree.h"

#include <QSet>

#include <algorithm>

SelectedRuns::SelectedRuns(const std::vector<RowRun> &runs)
{
    for (const RowRun &run : runs) {
        if (!run.parent)
            continue;
        // Runs are clamped to the parent's real rows, and a run left empty is dropped. For
        // example, 3..10 under a parent with 5 children becomes 3..4.
        const int first = std::max(run.first, 0);
        const int last = std::min(run.last, run.parent->childCount() - 1);
        if (first <= last)
            m_rows[run.parent].push_back({first, last});
    }
    for (std::vector<Rows> &rows : m_rows) {
        // Sorting by first row lets one pass merge overlapping or touching runs. {4,6},{1,2},{3,3}
        // sorts to {1,2},{3,3},{4,6} and merges into {1,6}, because 3 ≤ 2+1. Every vector holds at
        // least one run, so resize(kept + 1) never underflows.
        std::sort(rows.begin(), rows.end(), [](const Rows &a, const Rows &b) { return a.first < b.first; });
        std::size_t kept = 0;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i].first <= rows[kept].last + 1)
                rows[kept].last = std::max(rows[kept].last, rows[i].last);
            else
                rows[++kept] = rows[i];
        }
        rows.resize(kept + 1);
    }
}

bool SelectedRuns::contains(const ConnectionNode *node) const
{
    const auto it = node ? m_rows.constFind(node->parent()) : m_rows.cend();
    if (it == m_rows.cend())
        return false;
    const int row = node->row();
    // upper_bound finds the first run starting after row, so only the run before it can hold row.
    // With {1,2},{5,8}, row 6 lands in {5,8}, while row 3 fails 3 ≤ 2.
    const auto after = std::upper_bound(it->cbegin(), it->cend(), row, [](int r, const Rows &rows) { return r < rows.first; });
    return after != it->cbegin() && row <= std::prev(after)->last;
}

QList<ConnectionNode *> SelectedRuns::preorder(const ConnectionNode *root) const
{
    // The rows of each branch's children that hold selected rows further down: the parents
    // of runs and the branches above them, each noted once.
    QHash<const ConnectionNode *, std::vector<int>> deeper;
    QSet<const ConnectionNode *> noted;
    qsizetype count = 0;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        for (const Rows &rows : it.value())
            count += rows.last - rows.first + 1;
        // Climbs from a run's parent towards root, recording under each ancestor the row leading
        // down. It stops at an already noted node, whose own ancestors were recorded when it was
        // noted.
        for (const ConnectionNode *n = it.key(); n != root && n->parent() && !noted.contains(n); n = n->parent()) {
            noted.insert(n);
            deeper[n->parent()].push_back(n->row());
        }
    }
    for (std::vector<int> &rows : deeper)
        std::sort(rows.begin(), rows.end());

    // Depth first over those branches alone, their children in row order.
    struct Branch
    {
        const ConnectionNode *node;
        const std::vector<Rows> *selected;
        const std::vector<int> *below;
        std::size_t nextSelected = 0;
        std::size_t nextBelow = 0;
        int row = 0;
    };
    // These give a node with no selected rows or no deeper branches an empty list to point at.
    static const std::vector<Rows> noRows;
    static const std::vector<int> noBranches;
    auto branchOf = [this, &deeper](const ConnectionNode *node) {
        const auto s = m_rows.constFind(node);
        const auto b = deeper.constFind(node);
        return Branch{node, s == m_rows.cend() ? &noRows : &*s, b == deeper.cend() ? &noBranches : &*b};
    };
    QList<ConnectionNode *> nodes;
    nodes.reserve(count);
    std::vector<Branch> path{branchOf(root)};
    while (!path.empty()) {
        Branch &b = path.back();
        while (b.nextSelected < b.selected->size() && (*b.selected)[b.nextSelected].last < b.row)
            ++b.nextSelected;
        while (b.nextBelow < b.below->size() && (*b.below)[b.nextBelow] < b.row)
            ++b.nextBelow;
        const bool anySelected = b.nextSelected < b.selected->size();
        const int selectedRow = anySelected ? std::max(b.row, (*b.selected)[b.nextSelected].first) : -1;
        const int belowRow = b.nextBelow < b.below->size() ? (*b.below)[b.nextBelow] : -1;
        if (selectedRow < 0 && belowRow < 0) {
            path.pop_back();
            continue;
        }
        // Taking the smaller of the next selected row and next deeper row keeps children in row
        // order. A row that is both is appended before being descended into, which gives
        // pre-order.
        const int row = selectedRow < 0 ? belowRow : belowRow < 0 ? selectedRow : std::min(selectedRow, belowRow);
        ConnectionNode *child = b.node->child(row);
        // Every use of b comes before push_back, which may reallocate path and leave b dangling.
        b.row = row + 1;
        if (row == selectedRow)
            nodes.append(child);
        if (row == belowRow)
            path.push_back(branchOf(child));
    }
    return nodes;
}
