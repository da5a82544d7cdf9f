/*
 * Implements the connection tree. Each node owns its children through a vector of unique_ptr and
 * caches its row and its Level, and every change keeps these up to date through renumber and
 * relevel. Each change also adjusts m_count, tells m_unnamed which nodes came or went, and marks
 * the parents whose children may now hold a name twice. Signals go out before and after each
 * change unless a bulk change is open, in which case beginBulkChange and endBulkChange give one
 * reset instead. Removed branches go to BranchDisposal instead of being freed at once. Copies are
 * built in a separate tree and moved in through takeChildren.
 */
#include "table/ConnectionTree.h"

#include <algorithm>

// Moves each node's children onto a pending list before the node is freed, so every node freed
// here has no children left and destruction never nests, whatever the depth.
ConnectionNode::~ConnectionNode()
{
    std::vector<std::unique_ptr<ConnectionNode>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<ConnectionNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto &c : node->m_children)
            pending.push_back(std::move(c));
        node->m_children.clear();
    }
}

// A row out of range gives null, so firstChild and lastChild of a childless node, and prevSibling
// of row 0, give null.
ConnectionNode *ConnectionNode::child(int row) const
{
    if (row < 0 || row >= childCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(row)].get();
}

ConnectionNode *ConnectionNode::prevSibling() const
{
    return m_parent ? m_parent->child(m_row - 1) : nullptr;
}

ConnectionNode *ConnectionNode::nextSibling() const
{
    return m_parent ? m_parent->child(m_row + 1) : nullptr;
}

// Starts at Other's parent, so a node is not its own ancestor; a null Other gives false.
bool ConnectionNode::isAncestorOf(const ConnectionNode *other) const
{
    for (const ConnectionNode *p = other ? other->m_parent : nullptr; p; p = p->m_parent)
        if (p == this)
            return true;
    return false;
}

// A Level of -1 puts the root's children, at parent Level + 1, at 0, the same as addChild and
// relevel give them directly.
ConnectionTree::ConnectionTree(QObject *parent)
    : QObject(parent), m_root(std::make_unique<ConnectionNode>())
{
    m_root->data.Level = -1;
}

ConnectionTree::~ConnectionTree() = default;

// Inside the BulkChange observers get one reset. The children go to disposal with m_count as their
// number. The root's flags are cleared because no child remains. m_removals is raised so that
// holders of node pointers know nodes have gone.
void ConnectionTree::clear()
{
    BulkChange bulk(*this);
    m_disposal.dispose(std::move(m_root->m_children), m_count);
    m_root->m_children.clear();
    m_unnamed.clear();
    m_root->m_namesUnchecked = false;
    m_root->m_uncheckedBelow = false;
    m_count = 0;
    ++m_removals;
}

// A negative From starts at row 0.
void ConnectionTree::renumber(ConnectionNode *parent, int from)
{
    for (int i = std::max(from, 0); i < parent->childCount(); ++i)
        parent->m_children[static_cast<std::size_t>(i)]->m_row = i;
}

// Node's own Level comes from its parent: 0 below the invisible root, otherwise the parent's Level
// + 1.
void ConnectionTree::relevel(ConnectionNode *node)
{
    const ConnectionNode *p = node->m_parent;
    node->data.Level = (p == nullptr || p->m_parent == nullptr) ? 0 : p->data.Level + 1;
    // Pre-order: every parent is done before its children. No recursion, for deep branches.
    for (ConnectionNode *n = nextPreorder(node, node); n; n = nextPreorder(n, node))
        n->data.Level = n->m_parent->data.Level + 1;
}

// Marking C below B below A, where A already has m_uncheckedBelow, sets C and B and stops at A.
void ConnectionTree::markNamesUnchecked(ConnectionNode *parent)
{
    if (!parent)
        return;
    parent->m_namesUnchecked = true;
    // An ancestor marked already has all of its own ancestors marked.
    for (ConnectionNode *n = parent; n && !n->m_uncheckedBelow; n = n->m_parent)
        n->m_uncheckedBelow = true;
}

// A null parent means the invisible root, and a row out of range appends. Top-level nodes are
// forced to Level 0 and Kind 0.
ConnectionNode *ConnectionTree::addChild(ConnectionNode *parent, rVTNodeData data, int row)
{
    if (!parent)
        parent = m_root.get();
    if (row < 0 || row > parent->childCount())
        row = parent->childCount();
    const bool signal = m_bulkDepth == 0;
    if (signal)
        Q_EMIT nodesAboutToBeInserted(parent, row, row);
    auto node = std::make_unique<ConnectionNode>();
    node->data = std::move(data);
    node->m_parent = parent;
    if (parent == m_root.get()) {
        node->data.Level = 0;
        node->data.Kind = 0;
    } else {
        node->data.Level = parent->data.Level + 1;
    }
    ConnectionNode *raw = node.get();
    parent->m_children.insert(parent->m_children.begin() + row, std::move(node));
    // Appending needs no renumbering, so building a table child by child costs one step per node;
    // an insertion renumbers the rows after it.
    if (row == parent->childCount() - 1)
        raw->m_row = row;
    else
        renumber(parent, row);
    markNamesUnchecked(parent);
    m_unnamed.added(raw);
    ++m_count;
    if (signal)
        Q_EMIT nodesInserted(parent, row, row);
    return raw;
}

QList<ConnectionNode *> ConnectionTree::takeChildren(ConnectionTree &from, ConnectionNode *holder, int count,
                                                     ConnectionNode *parent, int row)
{
    // Count is clamped to Holder's children. Nothing is moved when nothing is left to move, when
    // Parent is null, or when both trees are the same.
    count = std::min(count, holder ? holder->childCount() : 0);
    if (count <= 0 || !parent || &from == this)
        return {};
    if (row < 0 || row > parent->childCount())
        row = parent->childCount();
    const bool signal = m_bulkDepth == 0;
    if (signal)
        Q_EMIT nodesAboutToBeInserted(parent, row, row + count - 1);
    auto begin = holder->m_children.begin();
    parent->m_children.insert(parent->m_children.begin() + row, std::make_move_iterator(begin),
                              std::make_move_iterator(begin + count));
    holder->m_children.erase(begin, begin + count);
    // Holder's remaining children moved up to row 0 onwards; Parent's rows from Row on shifted by
    // Count.
    renumber(holder, 0);
    renumber(parent, row);
    // The branches were built with their levels counted from Holder.
    const bool relevelled = holder->data.Level != parent->data.Level;
    QList<ConnectionNode *> taken;
    taken.reserve(count);
    // Every branch of From's one top taken: From keeps that top alone, and its count says how
    // many moved without a walk over them.
    const bool everything = holder->m_children.empty() && holder->m_parent == from.m_root.get()
        && from.m_root->childCount() == 1;
    // When everything moves, From keeps only Holder, so the count moved is m_count - 1: a holder
    // with 5 nodes below it has m_count 6, and 5 move. Its unnamed numbers move in one step.
    int moved = everything ? from.m_count - 1 : 0;
    const bool named = !from.m_unnamed.isEmpty();
    if (everything && named)
        m_unnamed.takeAllFrom(from.m_unnamed, holder);
    for (int i = row; i < row + count; ++i) {
        ConnectionNode *top = parent->child(i);
        top->m_parent = parent;
        if (relevelled)
            relevel(top);
        // Otherwise each moved node is counted, and its unnamed entry moved, one by one over each
        // branch.
        if (!everything) {
            ++moved;
            if (named)
                m_unnamed.takeFrom(from.m_unnamed, top);
            forEachBelow(top, [&](const ConnectionNode *n) {
                ++moved;
                if (named)
                    m_unnamed.takeFrom(from.m_unnamed, n);
            });
        }
        taken.append(top);
    }
    from.m_count -= moved;
    ++from.m_removals;
    m_count += moved;
    markNamesUnchecked(parent);
    if (signal)
        Q_EMIT nodesInserted(parent, row, row + count - 1);
    return taken;
}

void ConnectionTree::removeNode(ConnectionNode *node)
{
    removeNodes({node});
}

// Null nodes and the invisible root, which has no parent, are dropped.
void ConnectionTree::removeNodes(const QList<ConnectionNode *> &tops)
{
    std::vector<ConnectionNode *> sorted;
    sorted.reserve(static_cast<std::size_t>(tops.size()));
    for (ConnectionNode *n : tops)
        if (n && n->m_parent)
            sorted.push_back(n);
    // By parent, then last row first: a removal leaves the rows before it where they are.
    std::sort(sorted.begin(), sorted.end(), [](const ConnectionNode *a, const ConnectionNode *b) {
        return a->m_parent != b->m_parent ? std::less<>()(a->m_parent, b->m_parent) : a->m_row > b->m_row;
    });
    // Sorting puts a node given twice next to itself, where unique drops the repeat.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Runs of neighbours, in that order.
    struct Run
    {
        ConnectionNode *parent;
        int first;
        int last;
    };
    std::vector<Run> runs;
    // Rows are sorted last first, so a run grows while the next row is one above its first: rows
    // 7, 6, 5, 2 of one parent make the runs 5–7 and 2–2.
    for (std::size_t i = 0; i < sorted.size();) {
        Run run{sorted[i]->m_parent, sorted[i]->m_row, sorted[i]->m_row};
        for (++i; i < sorted.size() && sorted[i]->m_parent == run.parent && sorted[i]->m_row == run.first - 1; ++i)
            --run.first;
        runs.push_back(run);
    }
    const bool signal = m_bulkDepth == 0;
    // Several runs are told as one change: an observer that follows each removal through
    // every index it keeps would otherwise walk them all once per run, and the rows after
    // each run would be numbered again once per run before them.
    const bool asOne = signal && runs.size() > 1;
    if (asOne)
        Q_EMIT runsAboutToBeRemoved();
    // Removed branches stay alive through every signal and are freed only by the disposal at the
    // end.
    std::vector<std::unique_ptr<ConnectionNode>> removed;
    const int countBefore = m_count;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const auto [parent, first, last] = runs[r];
        if (signal)
            Q_EMIT nodesAboutToBeRemoved(parent, first, last);
        auto begin = parent->m_children.begin();
        for (auto it = begin + first; it != begin + last + 1; ++it) {
            const ConnectionNode *top = it->get();
            m_unnamed.removed(top);
            --m_count;
            forEachBelow(top, [this](const ConnectionNode *n) {
                m_unnamed.removed(n);
                --m_count;
            });
        }
        removed.insert(removed.end(), std::make_move_iterator(begin + first), std::make_move_iterator(begin + last + 1));
        parent->m_children.erase(begin + first, begin + last + 1);
        ++m_removals;
        // Under one parent the runs come last first, so renumbering can wait for the parent's last
        // run: for runs 5–7 then 2–2, the rows are renumbered once, from 2.
        if (!asOne || r + 1 == runs.size() || runs[r + 1].parent != parent)
            renumber(parent, first);
        if (signal)
            Q_EMIT nodesRemoved(parent, first, last);
    }
    if (asOne)
        Q_EMIT runsRemoved();
    // countBefore - m_count is the number of nodes removed, with their branches.
    m_disposal.dispose(std::move(removed), countBefore - m_count);
}

// Cycles are not checked here; moveNode refuses them before calling.
void ConnectionTree::moveRun(ConnectionNode *parent, int first, int last, ConnectionNode *newParent, int row)
{
    // Rows moved to where they already stand are no move at all.
    if (parent == newParent && row >= first && row <= last + 1)
        return;
    const bool signal = m_bulkDepth == 0;
    if (signal)
        Q_EMIT nodesAboutToBeMoved(parent, first, last, newParent, row);
    auto begin = parent->m_children.begin();
    std::vector<std::unique_ptr<ConnectionNode>> run(std::make_move_iterator(begin + first),
                                                     std::make_move_iterator(begin + last + 1));
    parent->m_children.erase(begin + first, begin + last + 1);
    // Within one parent, the erased rows shift a later destination up: moving rows 2–3 to row 6
    // inserts at 4, before the same child.
    int dest = row;
    if (parent == newParent && row > last)
        dest -= last - first + 1;
    // The branch keeps its Levels unless the new parent stands at another depth.
    const bool relevelled = parent->data.Level != newParent->data.Level;
    for (auto &n : run) {
        n->m_parent = newParent;
        if (relevelled)
            relevel(n.get());
    }
    newParent->m_children.insert(newParent->m_children.begin() + dest, std::make_move_iterator(run.begin()),
                                 std::make_move_iterator(run.end()));
    // Within one parent, rows from the lower of First and Dest change. Only a new parent gets its
    // names marked unchecked, since leaving a parent or moving within one brings no new name among
    // siblings.
    renumber(parent, parent == newParent ? std::min(first, dest) : first);
    if (parent != newParent) {
        renumber(newParent, dest);
        markNamesUnchecked(newParent);
    }
    if (signal)
        Q_EMIT nodesMoved();
}

// Refuses null arguments, a root-level node without a parent, and moves into the node's own
// branch. A row out of range appends.
bool ConnectionTree::moveNode(ConnectionNode *node, ConnectionNode *newParent, int row)
{
    if (!node || !node->m_parent || !newParent)
        return false;
    if (newParent == node || node->isAncestorOf(newParent))
        return false;
    if (row < 0 || row > newParent->childCount())
        row = newParent->childCount();
    moveRun(node->m_parent, node->m_row, node->m_row, newParent, row);
    return true;
}

// Consecutive Tops of one parent with rising rows form one run. The anchor's row is read again for
// each run, since earlier moves may shift it. Every run lands before the anchor or at the end, so
// the runs keep Tops' order.
void ConnectionTree::moveNodes(const QList<ConnectionNode *> &tops, ConnectionNode *newParent, ConnectionNode *anchor)
{
    for (qsizetype i = 0; i < tops.size();) {
        ConnectionNode *parent = tops[i]->m_parent;
        const int first = tops[i]->m_row;
        int last = first;
        for (++i; i < tops.size() && tops[i]->m_parent == parent && tops[i]->m_row == last + 1; ++i)
            ++last;
        moveRun(parent, first, last, newParent, anchor ? anchor->m_row : newParent->childCount());
    }
}

// value(0) gives null when nothing was copied.
ConnectionNode *ConnectionTree::copyBranch(const ConnectionNode *source, ConnectionNode *newParent, int row)
{
    return copyBranches({const_cast<ConnectionNode *>(source)}, newParent, row).value(0);
}

QList<ConnectionNode *> ConnectionTree::copyBranches(const QList<ConnectionNode *> &sources, ConnectionNode *newParent,
                                                     int row)
{
    if (sources.isEmpty() || !newParent)
        return {};
    // Built apart first: a copy may be placed inside the branch it copies. Built at the depth
    // it will have, so putting it in place needs no new levels.
    ConnectionTree copy;
    // The holder is added at Level 0 and then set to NewParent's Level, so each copy is built at
    // NewParent's Level + 1 and takeChildren needs no relevel.
    ConnectionNode *holder = copy.addChild(nullptr);
    holder->data.Level = newParent->data.Level;
    std::vector<std::pair<const ConnectionNode *, ConnectionNode *>> work;
    for (const ConnectionNode *source : sources) {
        // An explicit stack copies each branch without recursion, whatever its depth.
        work.emplace_back(source, holder);
        while (!work.empty()) {
            const auto [from, into] = work.back();
            work.pop_back();
            ConnectionNode *made = copy.addChild(into, from->data);
            // Last child first onto the stack: the first comes off first and is appended first.
            for (int i = from->childCount() - 1; i >= 0; --i)
                work.emplace_back(from->child(i), made);
        }
    }
    // The holder is the copy tree's only top node and gives up all its children, so takeChildren
    // counts the moved nodes without walking them.
    return takeChildren(copy, holder, holder->childCount(), newParent, row);
}

// A null node is ignored. Every change raises m_recordChanges. A Kept name skips re-marking the
// siblings and updating the unnamed numbers.
void ConnectionTree::notifyChanged(ConnectionNode *node, NameChange name)
{
    if (!node)
        return;
    ++m_recordChanges;
    if (name == NameChange::Maybe) {
        markNamesUnchecked(node->m_parent);
        m_unnamed.renamed(node);
    }
    if (m_bulkDepth == 0)
        Q_EMIT nodeChanged(node);
}

// Only nodes marked m_uncheckedBelow are visited, and each visited node's mark is cleared after
// its children are queued.
void ConnectionTree::checkUncheckedNames(ConnectionNode *top, const std::function<void(ConnectionNode *)> &check)
{
    if (!top || !top->m_uncheckedBelow)
        return;
    std::vector<ConnectionNode *> pending{top};
    while (!pending.empty()) {
        ConnectionNode *n = pending.back();
        pending.pop_back();
        // A rename Check makes marks N again and stops there: N is still marked below.
        if (n->m_namesUnchecked) {
            check(n);
            n->m_namesUnchecked = false;
        }
        for (const auto &c : n->m_children)
            if (c->m_uncheckedBelow)
                pending.push_back(c.get());
        n->m_uncheckedBelow = false;
    }
}

void ConnectionTree::settleUncheckedNames(ConnectionNode *top,
                                          const std::function<bool(const ConnectionNode *)> &clashes)
{
    if (!top || !top->m_uncheckedBelow)
        return;
    // Depth first over the marked nodes; a node's mark for the nodes below it is known again
    // once its children are done.
    std::vector<std::pair<ConnectionNode *, bool>> pending{{top, false}};
    while (!pending.empty()) {
        // The second visit of a node, once its children are done, recomputes m_uncheckedBelow: it
        // stays true only when the node's own mark or a child's mark remains.
        const auto [n, childrenDone] = pending.back();
        pending.pop_back();
        if (childrenDone) {
            n->m_uncheckedBelow = n->m_namesUnchecked
                || std::any_of(n->m_children.cbegin(), n->m_children.cend(),
                               [](const auto &c) { return c->m_uncheckedBelow; });
            continue;
        }
        // A group found clashing keeps its mark, so the next check still visits it.
        if (n->m_namesUnchecked && !clashes(n))
            n->m_namesUnchecked = false;
        pending.emplace_back(n, true);
        for (const auto &c : n->m_children)
            if (c->m_uncheckedBelow)
                pending.emplace_back(c.get(), false);
    }
}

// Children come first. Otherwise the walk climbs to the nearest ancestor that has a next sibling,
// stopping at Within so that it stays in Within's branch; after the last node of that branch it
// gives null.
ConnectionNode *ConnectionTree::nextPreorder(const ConnectionNode *node, const ConnectionNode *within)
{
    if (!node)
        return nullptr;
    if (node->hasChildren())
        return node->firstChild();
    for (const ConnectionNode *n = node; n && n != within; n = n->m_parent) {
        if (ConnectionNode *s = n->nextSibling(); s && n->m_parent != nullptr)
            return s;
        if (n->m_parent == within)
            break;
    }
    return nullptr;
}

int ConnectionTree::countBelow(const ConnectionNode *top)
{
    int count = 0;
    forEachBelow(top, [&count](const ConnectionNode *) { ++count; });
    return count;
}

// Walks in pre-order from RootNode, one step per node before the one sought.
int ConnectionTree::absoluteIndex(const ConnectionNode *node) const
{
    int index = 0;
    for (ConnectionNode *n = nextPreorder(m_root.get(), m_root.get()); n; n = nextPreorder(n, m_root.get()), ++index)
        if (n == node)
            return index;
    return -1;
}

ConnectionNode *ConnectionTree::nodeAtAbsoluteIndex(int index) const
{
    if (index < 0)
        return nullptr;
    ConnectionNode *n = nextPreorder(m_root.get(), m_root.get());
    for (int i = 0; n && i < index; ++i)
        n = nextPreorder(n, m_root.get());
    return n;
}

// Bulk changes nest; only the outermost begin and end emit aboutToReset and resetDone.
void ConnectionTree::beginBulkChange()
{
    if (m_bulkDepth++ == 0)
        Q_EMIT aboutToReset();
}

void ConnectionTree::endBulkChange()
{
    if (--m_bulkDepth == 0)
        Q_EMIT resetDone();
}
