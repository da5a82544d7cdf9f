#pragma once

#include "table/RowRun.h"

#include <QList>
#include <QSet>

#include <memory>
#include <vector>

class ConnectionNode;
class ConnectionTree;
class SelectedRuns;

// The view's selection as one command sees it: the focused node and the selected nodes. The
// window reads it off its view once and hands it to the table's routines, which never ask
// the view themselves.
class TreeSelection
{
public:
    TreeSelection() = default;
    // Selected in any order; null entries are dropped. Given the tree they belong to, a
    // selection of a good part of it is put in order by one walk over the tree.
    TreeSelection(ConnectionNode *focused, const QList<ConnectionNode *> &selected,
                  const ConnectionTree *tree = nullptr);

    // Nodes already in pre-order, each once (a walk over the tree gave them): taken as they are.
    static TreeSelection inTreeOrder(ConnectionNode *focused, QList<ConnectionNode *> nodes);
    // Every node of Tree in pre-order (Select all). Asked about a node of Tree, it answers
    // without a set of them all while the tree has gained and lost no node; after such a
    // change it answers for the nodes it was given, as any selection does.
    static TreeSelection everyNode(ConnectionNode *focused, QList<ConnectionNode *> nodes,
                                   const ConnectionTree &tree);
    // The rows of Runs (as a view's selection model holds them: they may overlap) in pre-order,
    // each once. Asked about a node, it looks up the node's parent among the runs: a large
    // selection is never made into a set of its nodes.
    static TreeSelection ofRuns(ConnectionNode *focused, const std::vector<RowRun> &runs, const ConnectionTree &tree);
    // The same selection and focus without Node.
    TreeSelection without(const ConnectionNode *node) const;

    ConnectionNode *focused() const { return m_focused; }
    // The selected nodes in pre-order.
    const QList<ConnectionNode *> &nodes() const { return m_nodes; }
    bool contains(const ConnectionNode *node) const;
    bool isEmpty() const { return m_nodes.isEmpty(); }
    qsizetype size() const { return m_nodes.size(); }
    // Made by everyNode() with nothing but RootNode left out, and the tree has gained and lost
    // no node since: every connection below RootNode is selected.
    bool holdsEveryConnection() const;
    // Made from Other or a copy of it by leaving nodes out, or a copy of it: each of its
    // nodes is one of Other's.
    bool isPartOf(const TreeSelection &other) const;

private:
    struct NodeSet
    {
        QSet<const ConnectionNode *> nodes;
        bool made = false;
    };
    const QSet<const ConnectionNode *> &nodeSet() const;
    // Made by everyNode(), and the tree has gained and lost no node since.
    bool holdsWholeTree() const;

    ConnectionNode *m_focused = nullptr;
    QList<ConnectionNode *> m_nodes;
    // The nodes as a set, made when first asked and shared by every copy of this selection: a
    // selection only written out never needs it, one asked through many copies makes it once.
    std::shared_ptr<NodeSet> m_set = std::make_shared<NodeSet>();
    // Nodes the shared set holds that this selection left out (without()): few.
    QList<const ConnectionNode *> m_leftOut;
    // Set by ofRuns(): what answers whether a node is selected, shared by every copy.
    std::shared_ptr<const SelectedRuns> m_runs;
    // Set by everyNode(): the tree, with its size and removal count at the time.
    const ConnectionTree *m_wholeTree = nullptr;
    int m_wholeCount = 0;
    quint64 m_wholeRemovals = 0;
};
