#pragma once

#include "table/RowRun.h"

#include <QHash>
#include <QList>

#include <vector>

class ConnectionNode;

// A selection held as runs of rows under their parents, as a view's selection model holds it:
// asking about a node costs one lookup of its parent, and listing the nodes costs the nodes
// selected and the branches holding them, not the tree's size.
class SelectedRuns
{
public:
    // Runs may overlap or touch, and may name rows past their parent's last; a run without a
    // parent is left out.
    explicit SelectedRuns(const std::vector<RowRun> &runs);

    bool contains(const ConnectionNode *node) const;
    // The selected nodes below Root (the tree's invisible root), in pre-order, each once.
    QList<ConnectionNode *> preorder(const ConnectionNode *root) const;

private:
    struct Rows
    {
        int first;
        int last;
    };
    // Per parent, its selected rows as runs apart from one another, in order.
    QHash<const ConnectionNode *, std::vector<Rows>> m_rows;
};
