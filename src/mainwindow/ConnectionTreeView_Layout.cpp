// How the tree view lays out its rows when a branch opens or rows arrive, leave or move. Qt's
// tree view keeps the shown rows in one list. It opens a branch by inserting the rows of each
// open branch below it one branch at a time, each insertion moving every row after it, and
// lays out every shown row again for a row that arrives under an open branch, leaves one or
// moves. For small branches that is cheap; a branch holding many open branches opens in one
// layout instead, and rows arriving under a branch holding few, leaving one or moving in it
// lay out that branch's rows alone. Rows that change places among a few rows of one parent,
// the top node's too, keep the list as it is: each of its rows names a parent and a row.
#include "mainwindow/ConnectionTreeView.h"

#include "mainwindow/ConnectionTreeModel.h"
#include "table/ConnectionTree.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

#include <utility>

#include <vector>

namespace {

// Below this many open branches Qt's own insertions cost less than laying out every row.
constexpr qsizetype ManyOpenBranches = 16;

} // namespace

QList<ConnectionNode *> ConnectionTreeView::openBranchesBelow(const ConnectionNode *branch, qsizetype limit) const
{
    QList<ConnectionNode *> open;
    std::vector<const ConnectionNode *> pending{branch};
    while (!pending.empty()) {
        const ConnectionNode *n = pending.back();
        pending.pop_back();
        for (int i = 0; i < n->childCount(); ++i) {
            ConnectionNode *c = n->child(i);
            if (!c->hasChildren() || !isExpanded(m_model->indexFor(c)))
                continue;
            open.append(c);
            if (limit >= 0 && open.size() >= limit)
                return open;
            pending.push_back(c);
        }
    }
    return open;
}

bool ConnectionTreeView::isShown(const ConnectionNode *node) const
{
    for (const ConnectionNode *p = node ? node->parent() : nullptr; p && p->parent(); p = p->parent())
        if (!isExpanded(m_model->indexFor(p)))
            return false;
    return node != nullptr;
}

bool ConnectionTreeView::isClosedBranch(const QModelIndex &index) const
{
    const ConnectionNode *n = m_model ? m_model->nodeFor(index) : nullptr;
    return n && n->hasChildren() && itemsExpandable() && !isExpanded(index) && isShown(n);
}

bool ConnectionTreeView::opensManyBranches(const QModelIndex &branch) const
{
    return isClosedBranch(branch)
        && openBranchesBelow(m_model->nodeFor(branch), ManyOpenBranches).size() >= ManyOpenBranches;
}

void ConnectionTreeView::openOnce(const QModelIndex &branch, const std::function<void()> &open)
{
    if (!opensManyBranches(branch)) {
        open();
        return;
    }
    // While Qt opens the branch the branches below it count as closed, so it inserts the
    // branch's own children alone; then they are open again, all in the one layout that
    // follows. With a layout pending, closing or opening a hidden branch only notes it.
    scheduleDelayedItemsLayout();
    const QList<ConnectionNode *> below = openBranchesBelow(m_model->nodeFor(branch), -1);
    {
        const QSignalBlocker quiet(this);
        for (const ConnectionNode *n : below)
            collapse(m_model->indexFor(n));
    }
    open();
    scheduleDelayedItemsLayout();
    const QSignalBlocker quiet(this);
    for (const ConnectionNode *n : below)
        expand(m_model->indexFor(n));
}

QModelIndex ConnectionTreeView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const CursorAction opening = isRightToLeft() ? MoveLeft : MoveRight;
    const QModelIndex current = currentIndex();
    if (cursorAction != opening || !opensManyBranches(current))
        return QTreeView::moveCursor(cursorAction, modifiers);
    // With a layout pending, opening a branch only notes it; the layout follows once.
    scheduleDelayedItemsLayout();
    expand(current);
    viewport()->update();
    m_keyOpenedBranch = true;
    return current;
}

QModelIndex ConnectionTreeView::branchOpenedBy(const QMouseEvent *event) const
{
    if (isRightToLeft() || (state() != NoState && state() != EditingState))
        return {};
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (!isClosedBranch(index))
        return {};
    const QRect caption = visualRect(index);
    const bool onSign = at.x() < caption.left() && at.x() >= caption.left() - indentation()
        && (rootIsDecorated() || index.parent().isValid());
    if (event->type() == QEvent::MouseButtonDblClick)
        return (!onSign && expandsOnDoubleClick()) ? index : QModelIndex();
    // The style tells whether the press or the release on the sign opens the branch.
    const auto opensOn = static_cast<QEvent::Type>(style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this));
    return (onSign && event->type() == opensOn) ? index : QModelIndex();
}

bool ConnectionTreeView::laidOutAlone(const QModelIndex &branch) const
{
    const ConnectionNode *p = m_model ? m_model->nodeFor(branch) : nullptr;
    // The top node's rows are the view's rows: Qt's layout of them all costs less than closing
    // and opening it.
    const bool top = p && p->parent() && !p->parent()->parent();
    return p && !top && isExpanded(branch) && isShown(p) && openBranchesBelow(p, ManyOpenBranches).size() < ManyOpenBranches;
}

void ConnectionTreeView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    if (laidOutAlone(parent)) {
        // Closed and opened again: the view takes the branch's rows anew and keeps the rest.
        {
            const QSignalBlocker quiet(this);
            collapse(parent);
            expand(parent);
        }
        QAbstractItemView::rowsInserted(parent, start, end);
        return;
    }
    QTreeView::rowsInserted(parent, start, end);
}

void ConnectionTreeView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // A branch left without rows would keep its sign: Qt's own road then.
    if (laidOutAlone(parent) && end - start + 1 < m_model->rowCount(parent)) {
        // The rows laid out are those of the tree as it stands before the removal.
        executeDelayedItemsLayout();
        {
            const QSignalBlocker quiet(this);
            collapse(parent);
        }
        m_closedForRemoval = parent;
        QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
        return;
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void ConnectionTreeView::rowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (!m_closedForRemoval.isValid() || m_closedForRemoval != parent) {
        QTreeView::rowsRemoved(parent, first, last);
        return;
    }
    reopenAfterRemoval();
    // What Qt's view does after every removal, besides laying out its rows.
    if (isVisible())
        updateEditorGeometries();
    setState(NoState);
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::RowsRemoved);
        event.setFirstRow(first);
        event.setLastRow(last);
        QAccessible::updateAccessibility(&event);
    }
    if (sizeAdjustPolicy() != AdjustIgnored)
        updateGeometry();
}

void ConnectionTreeView::reopenAfterRemoval()
{
    const QModelIndex parent = m_closedForRemoval;
    m_closedForRemoval = QPersistentModelIndex();
    if (!parent.isValid())
        return;
    const QSignalBlocker quiet(this);
    expand(parent);
}

void ConnectionTreeView::closeForMove(const QModelIndex &from, int first, int last, const QModelIndex &to,
                                      int destination)
{
    if (from == to && keepRowsOverMove(from, first, last, destination))
        return;
    // Between two branches, each must keep a row (and so its sign) through the move.
    if (!laidOutAlone(from) || (from != to && (!laidOutAlone(to) || last - first + 1 >= m_model->rowCount(from))))
        return;
    executeDelayedItemsLayout();
    m_closedForMove = {from};
    if (to != from)
        m_closedForMove.append(to);
    closeBranchesForMove();
}

bool ConnectionTreeView::keepRowsOverMove(const QModelIndex &parent, int first, int last, int destination)
{
    // The rows that change places: those moved and those they pass.
    const int low = std::min(first, destination);
    const int high = std::max(last, destination - 1);
    if (!parent.isValid() || high - low + 1 > ManyOpenBranches)
        return false;
    // Qt's view keeps a row's index, which names the parent and the row: once the rows that
    // change places are closed, each of them shows the node the move brings to its row. Those
    // that were open open again where they land.
    executeDelayedItemsLayout();
    m_closedForMove.clear();
    if (isExpanded(parent) && isShown(m_model->nodeFor(parent))) {
        for (int row = low; row <= high; ++row) {
            const QModelIndex branch = m_model->index(row, 0, parent);
            if (isExpanded(branch) && m_model->hasChildren(branch))
                m_closedForMove.append(branch);
        }
    }
    closeBranchesForMove();
    return true;
}

void ConnectionTreeView::closeBranchesForMove()
{
    m_rowsKeptOverMove = true;
    const QSignalBlocker quiet(this);
    for (const QPersistentModelIndex &branch : std::as_const(m_closedForMove))
        collapse(branch);
}

void ConnectionTreeView::reopenAfterMove()
{
    if (!m_rowsKeptOverMove)
        return;
    // Qt's view asks to lay out every row after a move; with the branches closed, those rows
    // are still right, and the layout asked for is dropped.
    executeDelayedItemsLayout();
    m_rowsKeptOverMove = false;
    const QList<QPersistentModelIndex> branches = std::exchange(m_closedForMove, {});
    const QSignalBlocker quiet(this);
    for (const QPersistentModelIndex &branch : branches)
        expand(branch);
}

void ConnectionTreeView::doItemsLayout()
{
    if (m_rowsKeptOverMove) {
        QAbstractItemView::doItemsLayout();
        return;
    }
    QTreeView::doItemsLayout();
}
