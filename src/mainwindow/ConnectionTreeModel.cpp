#include "mainwindow/ConnectionTreeModel.h"

#include "mainwindow/TreeImages.h"

#include "platform/FieldText.h"
#include "platform/SystemInfo.h"
#include "table/ConnectionTree.h"

#include <bit>

namespace {

// An index names its node as Qt's own item models do: by the node's parent and its row there.
// A view that keeps a row's index (Qt's tree view keeps one for every row it shows) then
// shows the node now at that row, so rows that swap places under a closed branch need no new
// layout; and asking an index for its parent reads the parent alone, not the node.
//
// Qt hashes an index as its row times 16 plus its id, and its hash tables pick a bucket by the
// hash's low bits. A node's address, from operator new, has its low bits clear; the id is the
// parent's address turned by those bits, so that all of a hash table's buckets are used.
constexpr int IdTurn = std::countr_zero(std::size_t{__STDCPP_DEFAULT_NEW_ALIGNMENT__});

quintptr idOf(const ConnectionNode *parent)
{
    return std::rotr(reinterpret_cast<quintptr>(parent), IdTurn);
}

} // namespace

ConnectionTreeModel::ConnectionTreeModel(ConnectionTree &tree, QObject *parent)
    : QAbstractItemModel(parent),
      m_tree(tree),
      m_rootCaption(QStringLiteral("This computer (") + SystemInfo::computerName() + QStringLiteral(")"))
{
    connect(&m_tree, &ConnectionTree::nodesAboutToBeInserted, this,
            [this](ConnectionNode *parentNode, int first, int last) { beginInsertRows(indexFor(parentNode), first, last); });
    connect(&m_tree, &ConnectionTree::nodesInserted, this, [this] { endInsertRows(); });
    connect(&m_tree, &ConnectionTree::nodesAboutToBeRemoved, this, [this](ConnectionNode *parentNode, int first, int last) {
        if (!m_removingRuns)
            beginRemoveRows(indexFor(parentNode), first, last);
    });
    connect(&m_tree, &ConnectionTree::nodesRemoved, this, [this] {
        if (!m_removingRuns)
            endRemoveRows();
    });
    connect(&m_tree, &ConnectionTree::runsAboutToBeRemoved, this, &ConnectionTreeModel::onRunsAboutToBeRemoved);
    connect(&m_tree, &ConnectionTree::runsRemoved, this, &ConnectionTreeModel::onRunsRemoved);
    connect(&m_tree, &ConnectionTree::nodesAboutToBeMoved, this, &ConnectionTreeModel::onAboutToBeMoved);
    connect(&m_tree, &ConnectionTree::nodesMoved, this, &ConnectionTreeModel::onMoved);
    connect(&m_tree, &ConnectionTree::nodeChanged, this, [this](ConnectionNode *node) {
        const QModelIndex i = indexFor(node);
        if (i.isValid())
            Q_EMIT dataChanged(i, i);
    });
    connect(&m_tree, &ConnectionTree::aboutToReset, this, [this] { beginResetModel(); });
    connect(&m_tree, &ConnectionTree::resetDone, this, [this] { endResetModel(); });
}

void ConnectionTreeModel::onAboutToBeMoved(ConnectionNode *parentNode, int first, int last, ConnectionNode *newParent,
                                           int row)
{
    // The tree's destination row counts the rows before the move, as beginMoveRows does.
    m_moveAsReset = !beginMoveRows(indexFor(parentNode), first, last, indexFor(newParent), row);
    if (m_moveAsReset)
        beginResetModel();
}

void ConnectionTreeModel::onMoved()
{
    if (m_moveAsReset)
        endResetModel();
    else
        endMoveRows();
    m_moveAsReset = false;
}

void ConnectionTreeModel::onRunsAboutToBeRemoved()
{
    // Told as one change of layout: Qt follows a removal of rows through every index kept
    // (each open branch of a view keeps one), so many runs removed one by one would cost
    // the runs times those indexes.
    Q_EMIT layoutAboutToBeChanged();
    m_removingRuns = true;
    m_runsRemoved = persistentIndexList();
    // The nodes they name now: once the runs are gone, their rows name other nodes or none.
    m_runsRemovedNodes.clear();
    m_runsRemovedNodes.reserve(static_cast<std::size_t>(m_runsRemoved.size()));
    for (const QModelIndex &index : std::as_const(m_runsRemoved))
        m_runsRemovedNodes.push_back(nodeFor(index));
}

void ConnectionTreeModel::onRunsRemoved()
{
    // A node still in the tree is where its parent holds it, up to the top; a node removed,
    // or one below it, is not: its parent's row for it holds another node or none.
    const auto inTree = [this](const ConnectionNode *node) {
        for (const ConnectionNode *n = node; n != m_tree.invisibleRoot(); n = n->parent()) {
            const ConnectionNode *p = n->parent();
            if (!p || n->row() >= p->childCount() || p->child(n->row()) != n)
                return false;
        }
        return true;
    };
    QModelIndexList to;
    to.reserve(m_runsRemoved.size());
    for (const ConnectionNode *node : m_runsRemovedNodes)
        to.append(node && inTree(node) ? indexFor(node) : QModelIndex());
    changePersistentIndexList(m_runsRemoved, to);
    m_runsRemoved.clear();
    m_runsRemovedNodes.clear();
    m_removingRuns = false;
    Q_EMIT layoutChanged();
}

QModelIndex ConnectionTreeModel::indexFor(const ConnectionNode *node) const
{
    if (!node || node == m_tree.invisibleRoot() || !node->parent())
        return {};
    return indexAt(node->parent(), node->row());
}

ConnectionNode *ConnectionTreeModel::nodeFor(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const ConnectionNode *parent = parentOf(index);
    return parent ? parent->child(index.row()) : nullptr;
}

ConnectionNode *ConnectionTreeModel::parentOf(const QModelIndex &index)
{
    return index.isValid() ? reinterpret_cast<ConnectionNode *>(std::rotl(index.internalId(), IdTurn)) : nullptr;
}

QModelIndex ConnectionTreeModel::indexAt(const ConnectionNode *parent, int row) const
{
    return parent ? createIndex(row, 0, idOf(parent)) : QModelIndex();
}

ConnectionNode *ConnectionTreeModel::parentNodeFor(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_tree.invisibleRoot();
    // Only the first column has children.
    if (parent.column() != 0)
        return nullptr;
    return nodeFor(parent);
}

namespace {

// Views walk a branch's rows in order, asking each node its flags: the node a few rows on is
// fetched from memory while the view works on this one.
constexpr int PrefetchAhead = 4;

} // namespace

QModelIndex ConnectionTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0)
        return {};
    const ConnectionNode *p = parentNodeFor(parent);
    if (!p || row < 0 || row >= p->childCount())
        return {};
    if (row + PrefetchAhead < p->childCount())
        __builtin_prefetch(p->child(row + PrefetchAhead));
    return indexAt(p, row);
}

QModelIndex ConnectionTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.model() != this)
        return {};
    return indexFor(parentOf(child));
}

int ConnectionTreeModel::rowCount(const QModelIndex &parent) const
{
    const ConnectionNode *p = parentNodeFor(parent);
    return p ? p->childCount() : 0;
}

int ConnectionTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool ConnectionTreeModel::hasChildren(const QModelIndex &parent) const
{
    const ConnectionNode *p = parentNodeFor(parent);
    return p && p->hasChildren();
}

QVariant ConnectionTreeModel::data(const QModelIndex &index, int role) const
{
    const ConnectionNode *n = nodeFor(index);
    if (n && (role == Qt::FontRole || role == Qt::ForegroundRole))
        return cutMarkData(n, role);
    if (n && (role == Qt::DecorationRole || role == ImageIndexRole)) {
        const int image = m_imageIndex ? m_imageIndex(n) : -1;
        if (image < 0)
            return {};
        if (role == ImageIndexRole)
            return image;
        return TreeImages::icon(image);
    }
    if (!n || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (n == m_tree.RootNode())
        return m_rootCaption;
    // The view lays out and paints what it gets, and the in-place editor starts with it: a
    // name of any length is shown cut, and edited from its head. The record keeps it whole.
    return role == Qt::DisplayRole ? ShownField(n->data.Name) : FieldHead(n->data.Name);
}

bool ConnectionTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    ConnectionNode *n = nodeFor(index);
    if (!n || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_renameHandler)
        return false;
    m_renameHandler(n, value.toString());
    return true;
}

Qt::ItemFlags ConnectionTreeModel::flags(const QModelIndex &index) const
{
    const ConnectionNode *n = nodeFor(index);
    if (!n)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Asked afresh whenever the view needs it: a node without children now is none the view
    // opens (Expand all would otherwise hold every connection as an open branch, and every
    // change of rows would then walk them all).
    if (!n->hasChildren())
        f |= Qt::ItemNeverHasChildren;
    if (n != m_tree.RootNode())
        f |= Qt::ItemIsEditable;
    if (m_doc) {
        // Any node may be a drop target (the drop rules judge); every one but RootNode moves.
        f |= Qt::ItemIsDropEnabled;
        if (VTDragAllowed(*m_doc, n))
            f |= Qt::ItemIsDragEnabled;
    }
    return f;
}
