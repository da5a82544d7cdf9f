/*
 * Exercises ConnectionTree: the levels nodes take from their parents; moving, copying, removing
 * and taking branches; the signals and node counts that follow each change; the removal counter;
 * and the tracking of which groups' child names the next check must visit. Tests build trees with
 * addChild or through the Lettered fixture and read them back with shape(), which prints each node
 * as name:level with its children in parentheses, so one string compares a whole tree. LevelPlacer
 * tests feed flat level:name records and then ask which groups checkUncheckedNames visits. Large
 * and very deep trees check that removals defer freeing and that the operations hold at any depth.
 */
#include "table/ConnectionTree.h"
#include "table/LevelPlacer.h"
#include "table/TreeRules.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// Builds "name(child child) name" shapes quickly and reads them back the same way.
namespace {

// Only the name is set; every other field keeps the rVTNodeData default.
rVTNodeData named(const char *name)
{
    rVTNodeData d;
    d.Name = name;
    return d;
}

// Recurses once per level, so it is only for the small trees here. Root, with child a holding a1
// and then b, prints ":0(a:1(a1:2) b:1)": RootNode's name is empty, so the string starts with ':'.
QString shape(const ConnectionNode *n)
{
    QString s = QString::fromLatin1(n->data.Name) + QLatin1Char(':') + QString::number(n->data.Level);
    if (n->hasChildren()) {
        QStringList parts;
        for (int i = 0; i < n->childCount(); ++i) {
            // A child that does not know its row shows the row it believes.
            if (n->child(i)->row() != i)
                parts << QStringLiteral("<row %1>").arg(n->child(i)->row());
            parts << shape(n->child(i));
        }
        s += QLatin1Char('(') + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return s;
}

// "a(a1 a2 a3) b c d e" below RootNode, each node found by its name.
struct Lettered
{
    ConnectionTree tree;
    ConnectionNode *root = tree.addChild(nullptr);
    // byName is declared after root because its initialiser reads root; the empty name stands for
    // RootNode, as it does in shape().
    QHash<QString, ConnectionNode *> byName{{QString(), root}};

    // Gives root the children a, b, c, d, e at rows 0 to 4 and a the children a1, a2, a3 at rows 0
    // to 2: nine nodes with root.
    Lettered()
    {
        ConnectionNode *a = add(root, "a");
        for (const char *n : {"a1", "a2", "a3"})
            add(a, n);
        for (const char *n : {"b", "c", "d", "e"})
            add(root, n);
    }
    ConnectionNode *add(ConnectionNode *parent, const char *name)
    {
        // A repeated name overwrites the map entry, so byName keeps the last node added under it.
        return byName[QLatin1String(name)] = tree.addChild(parent, named(name));
    }
    QList<ConnectionNode *> nodes(const QStringList &names) const
    {
        // An unknown name yields nullptr through value().
        QList<ConnectionNode *> out;
        for (const QString &n : names)
            out << byName.value(n);
        return out;
    }
    // The parents whose children's names a check visits now, by name.
    QStringList checked(ConnectionNode *top)
    {
        QStringList visited;
        // Sorted so the comparison ignores visit order. A check also marks what it visits as
        // checked, so two checks in a row leave the second empty.
        tree.checkUncheckedNames(top, [&](ConnectionNode *p) { visited << QString::fromLatin1(p->data.Name); });
        visited.sort();
        return visited;
    }
};

} // namespace

class TestConnectionTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // RootNode comes back with Level 0 and Kind 0 whatever its record held; below it Level is the
    // parent's plus one (99 becomes 1) and Kind is kept.
    void initialisesLevelsFromParent()
    {
        ConnectionTree tree;
        rVTNodeData top = named("");
        top.Kind = 2;
        top.Level = 7;
        ConnectionNode *root = tree.addChild(nullptr, top);
        QCOMPARE(tree.RootNode(), root);
        QCOMPARE(root->data.Level, 0);
        QCOMPARE(root->data.Kind, 0);
        rVTNodeData a = named("a");
        a.Kind = 2;
        a.Level = 99;
        ConnectionNode *na = tree.addChild(root, a);
        QCOMPARE(na->data.Level, 1);
        QCOMPARE(na->data.Kind, 2);  // travels with the record
        QCOMPARE(tree.addChild(na, named("b"))->data.Level, 2);
    }

    void movesBranchAndRelevels_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        // Each row is "node->parent@row" on root(a(a1) b c). The row counts in the list that still
        // holds the moved node: "@1" leaves a first, since row 1 is just before b, while "@2"
        // lands before c; -1 appends.
        QTest::newRow("down one") << "a->root@2" << ":0(b:1 a:1(a1:2) c:1)";
        QTest::newRow("to end") << "a->root@-1" << ":0(b:1 c:1 a:1(a1:2))";
        QTest::newRow("same place") << "a->root@1" << ":0(a:1(a1:2) b:1 c:1)";
        QTest::newRow("into sibling") << "a->c@0" << ":0(b:1 c:1(a:2(a1:3)))";
        QTest::newRow("up a level") << "a1->root@0" << ":0(a1:1 a:1 b:1 c:1)";
        // A move into the node's own branch changes nothing.
        QTest::newRow("into own branch refused") << "a->a1@0" << ":0(a:1(a1:2) b:1 c:1)";
    }
    void movesBranchAndRelevels()
    {
        QFETCH(QString, what);
        QFETCH(QString, expected);
        ConnectionTree tree;
        ConnectionNode *root = tree.addChild(nullptr);
        ConnectionNode *a = tree.addChild(root, named("a"));
        ConnectionNode *a1 = tree.addChild(a, named("a1"));
        tree.addChild(root, named("b"));
        ConnectionNode *c = tree.addChild(root, named("c"));
        // Splitting on "->" or "@" gives three parts: "a1->root@0" becomes a1, root, 0.
        const QStringList parts = what.split(QRegularExpression(QStringLiteral("->|@")));
        const QHash<QString, ConnectionNode *> byName{{"a", a}, {"a1", a1}, {"c", c}, {"root", root}};
        tree.moveNode(byName[parts[0]], byName[parts[1]], parts[2].toInt());
        QCOMPARE(shape(root), expected);
    }

    void copiesBranchIntoItself()
    {
        ConnectionTree tree;
        ConnectionNode *root = tree.addChild(nullptr);
        ConnectionNode *a = tree.addChild(root, named("a"));
        tree.addChild(a, named("a1"));
        // The copy is taken of a as it stood, so it holds a1 alone, not itself, and takes levels 2
        // and 3 at row 0 under a.
        tree.copyBranch(a, a, 0);
        QCOMPARE(shape(root), QStringLiteral(":0(a:1(a:2(a1:3) a1:2))"));
    }

    void preorderAndAbsoluteIndex()
    {
        ConnectionTree tree;
        ConnectionNode *root = tree.addChild(nullptr);
        ConnectionNode *a = tree.addChild(root, named("a"));
        ConnectionNode *a1 = tree.addChild(a, named("a1"));
        ConnectionNode *b = tree.addChild(root, named("b"));
        QStringList seen;
        // forEachBelow visits the descendants in preorder, parent before children, without the
        // node itself.
        ConnectionTree::forEachBelow(root, [&](ConnectionNode *n) { seen << QString::fromLatin1(n->data.Name); });
        QCOMPARE(seen, QStringList({"a", "a1", "b"}));
        QCOMPARE(ConnectionTree::countBelow(a), 1);
        QCOMPARE(ConnectionTree::countBelow(a1), 0);
        // The absolute index is the preorder position counting RootNode as 0: root 0, a 1, a1 2, b
        // 3; 4 and -1 lie outside and give nullptr.
        QCOMPARE(tree.absoluteIndex(root), 0);
        QCOMPARE(tree.absoluteIndex(b), 3);
        QCOMPARE(tree.nodeAtAbsoluteIndex(2), a1);
        QCOMPARE(tree.nodeAtAbsoluteIndex(4), nullptr);
        QCOMPARE(tree.nodeAtAbsoluteIndex(-1), nullptr);
    }

    void bulkChangeSignalsOneReset()
    {
        ConnectionTree tree;
        ConnectionNode *root = tree.addChild(nullptr);
        QSignalSpy inserted(&tree, &ConnectionTree::nodesInserted);
        QSignalSpy reset(&tree, &ConnectionTree::resetDone);
        {
            // Within the BulkChange scope no addition emits nodesInserted; leaving it emits one
            // resetDone. Afterwards each addition signals again.
            BulkChange bulk(tree);
            for (int i = 0; i < 10; ++i)
                tree.addChild(root, named("x"));
        }
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(reset.count(), 1);
        tree.addChild(root, named("y"));
        QCOMPARE(inserted.count(), 1);
    }

    void removeKeepsRowsInOrder()
    {
        ConnectionTree tree;
        ConnectionNode *root = tree.addChild(nullptr);
        tree.addChild(root, named("a"));
        ConnectionNode *b = tree.addChild(root, named("b"));
        tree.addChild(root, named("c"));
        tree.removeNode(b);
        // c's row drops from 2 to 1; a stale row would print as "<row 2>".
        QCOMPARE(shape(root), QStringLiteral(":0(a:1 c:1)"));
        tree.clear();
        QCOMPARE(tree.RootNode(), nullptr);
    }

    // Many branches go in one removal per run of neighbouring siblings; the count of nodes
    // follows.
    void removesRunsOfNeighbours_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("expected");
        // The parent's empty name stands for RootNode.
        QTest::addColumn<QStringList>("runs");  // parent:first-last, sorted
        QTest::newRow("one") << QStringList{"c"} << ":0(a:1(a1:2 a2:2 a3:2) b:1 d:1 e:1)" << QStringList{":2-2"};
        QTest::newRow("neighbours in any order")
            << QStringList{"d", "b", "c"} << ":0(a:1(a1:2 a2:2 a3:2) e:1)" << QStringList{":1-3"};
        QTest::newRow("apart") << QStringList{"b", "e"} << ":0(a:1(a1:2 a2:2 a3:2) c:1 d:1)"
                               << QStringList{":1-1", ":4-4"};
        QTest::newRow("below two parents")
            << QStringList{"a3", "a1", "e", "d"} << ":0(a:1(a2:2) b:1 c:1)" << QStringList{":3-4", "a:0-0", "a:2-2"};
        QTest::newRow("apart, with rows between and after")
            << QStringList{"d", "b"} << ":0(a:1(a1:2 a2:2 a3:2) c:1 e:1)" << QStringList{":1-1", ":3-3"};
        // The children leave with a, without runs of their own.
        QTest::newRow("a branch with its children") << QStringList{"a"} << ":0(b:1 c:1 d:1 e:1)" << QStringList{":0-0"};
    }
    void removesRunsOfNeighbours()
    {
        QFETCH(QStringList, removed);
        QFETCH(QString, expected);
        QFETCH(QStringList, runs);
        Lettered t;
        QStringList told;
        // The rows reported are those before the removal.
        connect(&t.tree, &ConnectionTree::nodesAboutToBeRemoved, this, [&](ConnectionNode *parent, int first, int last) {
            told << QStringLiteral("%1:%2-%3").arg(QString::fromLatin1(parent->data.Name)).arg(first).arg(last);
        });
        t.tree.removeNodes(t.nodes(removed));
        told.sort();
        QCOMPARE(told, runs);
        QCOMPARE(shape(t.root), expected);
        // Root plus its descendants: removing a with its three children leaves 1 + 4 = 5.
        QCOMPARE(t.tree.nodeCount(), 1 + ConnectionTree::countBelow(t.root));
    }

    // Many branches move in one move per run of neighbours, in their order, before the anchor.
    void movesRunsOfNeighbours_data()
    {
        QTest::addColumn<QStringList>("moved");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("anchor");  // empty: after the last child
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("moves");
        QTest::newRow("neighbours to another parent")
            << QStringList{"c", "d"} << "a" << "a2" << ":0(a:1(a1:2 c:2 d:2 a2:2 a3:2) b:1 e:1)" << 1;
        QTest::newRow("apart, to the end of another parent")
            << QStringList{"b", "d"} << "a" << "" << ":0(a:1(a1:2 a2:2 a3:2 b:2 d:2) c:1 e:1)" << 2;
        QTest::newRow("among their siblings")
            << QStringList{"d", "e"} << "" << "b" << ":0(a:1(a1:2 a2:2 a3:2) d:1 e:1 b:1 c:1)" << 1;
        // b and c already stand just before d, so no move is made or signalled.
        QTest::newRow("already in place") << QStringList{"b", "c"} << "" << "d" << ":0(a:1(a1:2 a2:2 a3:2) b:1 c:1 d:1 e:1)" << 0;
        QTest::newRow("a branch one level down, levels following")
            << QStringList{"a"} << "e" << "" << ":0(b:1 c:1 d:1 e:1(a:2(a1:3 a2:3 a3:3)))" << 1;
        QTest::newRow("from two parents, in the order given")
            << QStringList{"e", "a2"} << "b" << "" << ":0(a:1(a1:2 a3:2) b:1(e:2 a2:2) c:1 d:1)" << 2;
    }
    void movesRunsOfNeighbours()
    {
        QFETCH(QStringList, moved);
        QFETCH(QString, parent);
        QFETCH(QString, anchor);
        QFETCH(QString, expected);
        QFETCH(int, moves);
        Lettered t;
        QSignalSpy told(&t.tree, &ConnectionTree::nodesMoved);
        t.tree.moveNodes(t.nodes(moved), t.byName.value(parent), anchor.isEmpty() ? nullptr : t.byName.value(anchor));
        QCOMPARE(shape(t.root), expected);
        QCOMPARE(told.count(), moves);
        // Moves never change the count: still the nine nodes of Lettered.
        QCOMPARE(t.tree.nodeCount(), 9);
    }

    // Branches built apart go in as one insertion, at the depth of their new place, and the
    // counts of both trees follow.
    void takesBranchesBuiltApart()
    {
        Lettered t;
        ConnectionTree built;
        ConnectionNode *holder = built.addChild(nullptr);
        ConnectionNode *x = built.addChild(holder, named("x"));
        built.addChild(x, named("x1"));
        built.addChild(holder, named("y"));
        built.addChild(holder, named("z"));
        QList<QList<int>> inserted;
        connect(&t.tree, &ConnectionTree::nodesAboutToBeInserted, this,
                [&](ConnectionNode *, int first, int last) { inserted << QList<int>{first, last}; });

        // The first two children of holder, x with x1 and then y, go under a at row 1 as one
        // insertion of rows 1 to 2, their levels set for their new depth. The counts follow: 9 + 3
        // = 12 here, and 5 - 3 = 2 left in built.
        const QList<ConnectionNode *> taken = t.tree.takeChildren(built, holder, 2, t.byName.value("a"), 1);
        QCOMPARE(taken.size(), 2);
        QCOMPARE(taken.first(), x);
        QCOMPARE(inserted, (QList<QList<int>>{{1, 2}}));
        QCOMPARE(shape(t.root), QStringLiteral(":0(a:1(a1:2 x:2(x1:3) y:2 a2:2 a3:2) b:1 c:1 d:1 e:1)"));
        QCOMPARE(t.tree.nodeCount(), 12);
        QCOMPARE(built.nodeCount(), 2);
        QCOMPARE(shape(holder), QStringLiteral(":0(z:1)"));

        // Copies go in the same way, as one insertion.
        inserted.clear();
        // e is copied as it stood before a's copy landed in it, so its copy has no children. Both
        // copies go into the empty e at rows 0 and 1: seven nodes for a's branch and one for e, so
        // 12 + 8 = 20.
        const QList<ConnectionNode *> copies = t.tree.copyBranches(t.nodes({"a", "e"}), t.byName.value("e"), -1);
        QCOMPARE(inserted, (QList<QList<int>>{{0, 1}}));
        QCOMPARE(shape(copies.first()), QStringLiteral("a:2(a1:3 x:3(x1:4) y:3 a2:3 a3:3)"));
        QCOMPARE(shape(copies.last()), QStringLiteral("e:2"));
        QCOMPARE(t.tree.nodeCount(), 20);
    }

    // The rest of a holder taken at once is counted from the tree it was built in.
    void takesTheRestOfTheBranchesCounted_data()
    {
        QTest::addColumn<int>("first");
        QTest::newRow("all at once") << 3;
        QTest::newRow("one, then the rest") << 1;
    }

    void takesTheRestOfTheBranchesCounted()
    {
        QFETCH(int, first);
        Lettered t;
        ConnectionTree built;
        ConnectionNode *holder = built.addChild(nullptr);
        ConnectionNode *x = built.addChild(holder, named("x"));
        built.addChild(built.addChild(x, named("x1")), named("x2"));
        built.addChild(holder, named("y"));
        built.addChild(holder, named("z"));
        // With first 3 every child goes now and the next call takes none; with 1 x, x1 and x2 go
        // first and y and z follow. Either way five nodes arrive and built keeps only holder.
        t.tree.takeChildren(built, holder, first, t.root, -1);
        t.tree.takeChildren(built, holder, holder->childCount(), t.root, -1);
        QCOMPARE(t.tree.nodeCount(), 9 + 5);
        QCOMPARE(built.nodeCount(), 1);
        // The kept count must agree with the nodes actually below root.
        QCOMPARE(ConnectionTree::countBelow(t.root), t.tree.nodeCount() - 1);
    }

    // Removals say when a node seen in the tree may have left it; adding and moving do not.
    void countsRemovals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("removes");
        QTest::newRow("add") << "add" << false;
        QTest::newRow("move") << "move" << false;
        QTest::newRow("copy") << "copy" << false;
        QTest::newRow("remove") << "remove" << true;
        QTest::newRow("clear") << "clear" << true;
        // Taking a branch into another tree counts as a removal for the tree it leaves.
        QTest::newRow("taken into another tree") << "take" << true;
    }

    void countsRemovals()
    {
        QFETCH(QString, change);
        QFETCH(bool, removes);
        Lettered t;
        ConnectionTree other;
        ConnectionNode *otherRoot = other.addChild(nullptr);
        // Only a change of removals() is tested, not its amount.
        const quint64 before = t.tree.removals();
        if (change == QLatin1String("add"))
            t.add(t.root, "f");
        else if (change == QLatin1String("move"))
            t.tree.moveNode(t.byName.value("b"), t.byName.value("a"), 0);
        else if (change == QLatin1String("copy"))
            t.tree.copyBranch(t.byName.value("a"), t.root, -1);
        else if (change == QLatin1String("remove"))
            t.tree.removeNode(t.byName.value("a2"));
        else if (change == QLatin1String("clear"))
            t.tree.clear();
        else
            other.takeChildren(t.tree, t.byName.value("a"), 1, otherRoot, -1);
        QCOMPARE(t.tree.removals() != before, removes);
    }

    // Only a group that gained a child or a name since its last check is checked again.
    void checksOnlyGroupsThatChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("visited");
        QTest::newRow("nothing") << "" << QStringList{};
        QTest::newRow("a child added") << "add" << QStringList{"a"};
        // notifyChanged on a2 marks its parent a.
        QTest::newRow("a name told changed") << "rename" << QStringList{"a"};
        // c gains the child, so c is visited and a, which only lost one, is not.
        QTest::newRow("moved to another parent") << "move" << QStringList{"c"};
        QTest::newRow("moved among its siblings") << "reorder" << QStringList{};
        // The copy of a, also named "a", has children of its own, so it is visited alongside e,
        // which gained it.
        QTest::newRow("a branch copied") << "copy" << QStringList{"a", "e"};
        QTest::newRow("a branch removed") << "remove" << QStringList{};
    }
    void checksOnlyGroupsThatChanged()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, visited);
        Lettered t;
        // The first check visits every parent with children: the two with empty names and a.
        // Leaves are not visited.
        QCOMPARE(t.checked(t.tree.invisibleRoot()), (QStringList{"", "", "a"}));
        ConnectionNode *a = t.byName.value("a");
        if (change == QLatin1String("add"))
            t.tree.addChild(a, named("a4"));
        else if (change == QLatin1String("rename"))
            t.tree.notifyChanged(t.byName.value("a2"));
        else if (change == QLatin1String("move"))
            t.tree.moveNode(t.byName.value("a2"), t.byName.value("c"), -1);
        else if (change == QLatin1String("reorder"))
            t.tree.moveNode(t.byName.value("a2"), a, 0);
        else if (change == QLatin1String("copy"))
            t.tree.copyBranch(a, t.byName.value("e"), -1);
        else if (change == QLatin1String("remove"))
            t.tree.removeNode(t.byName.value("a2"));
        // A check of another branch leaves the change for a check that covers it.
        QCOMPARE(t.checked(t.byName.value("b")), QStringList{});
        // The second check must then find nothing left.
        QCOMPARE(t.checked(t.tree.invisibleRoot()), visited);
        QCOMPARE(t.checked(t.tree.invisibleRoot()), QStringList{});
    }

    // After a table read, the groups whose names do not clash count as checked; the ones that
    // clash, at any depth, are still looked at by the next check.
    void settledGroupsAreNotCheckedAgain_data()
    {
        QTest::addColumn<QString>("clash");
        QTest::addColumn<QStringList>("visited");
        QTest::newRow("no clash") << "" << QStringList{};
        QTest::newRow("below a") << "a" << QStringList{"a"};
        QTest::newRow("below RootNode") << "root" << QStringList{""};
        QTest::newRow("deep down") << "a1" << QStringList{"a1"};
        QTest::newRow("separators only") << "separators" << QStringList{};
    }

    void settledGroupsAreNotCheckedAgain()
    {
        QFETCH(QString, clash);
        QFETCH(QStringList, visited);
        Lettered t;
        // "deep" gives a1 a child, so a clash can also be set up two levels down.
        t.add(t.byName.value("a1"), "deep");
        if (clash == QLatin1String("separators")) {
            t.add(t.root, "-");
            t.add(t.root, "-");
        } else if (!clash.isEmpty()) {
            // The clash adds a second child with the same record as the parent's first: under
            // RootNode that is a second "a", under a1 a second "deep".
            ConnectionNode *parent = t.byName.value(clash == QLatin1String("root") ? QString() : clash);
            t.tree.addChild(parent, parent->firstChild()->data);
        }
        // Marks as checked every group for which ChildrenNamesClash reports no clash; the
        // "separators" row shows that two "-" children are not reported.
        t.tree.settleUncheckedNames(t.tree.invisibleRoot(), ChildrenNamesClash);
        QCOMPARE(t.checked(t.tree.invisibleRoot()), visited);
    }

    // Records placed from their levels are checked group by group as each group is finished:
    // the next check visits the groups that clash alone, and RootNode's, which may have held
    // children before. Each record is "level:name".
    void groupsPlacedFromLevelsAreCheckedAsPlaced_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("visited");
        // One group under parent with count distinct host names; twice repeats the middle one,
        // host-20 for 40.
        const auto many = [](const char *parent, int count, bool twice) {
            QStringList r{QStringLiteral("1:%1").arg(QLatin1String(parent))};
            for (int i = 0; i < count; ++i)
                r << QStringLiteral("2:host-%1.example.org").arg(i);
            if (twice)
                r << QStringLiteral("2:host-%1.example.org").arg(count / 2);
            return r;
        };
        // RootNode's group, with empty name, is visited in every row.
        QTest::newRow("no clash") << QStringList{"1:a", "2:a1", "2:a2", "3:x", "1:b", "2:b1"} << QStringList{""};
        // The two x clash under a1; the climb from level 3 to level 1 finishes a1's and a's groups
        // at once.
        QTest::newRow("clash, then a climb of two") << QStringList{"1:a", "2:a1", "3:x", "3:x", "1:b"}
                                                    << QStringList{"", "a1"};
        QTest::newRow("clash above a deeper group") << QStringList{"1:a", "2:p", "2:p", "3:q", "1:b"}
                                                   << QStringList{"", "a"};
        QTest::newRow("clash below a group without one") << QStringList{"1:a", "2:p", "3:q", "3:q", "2:r", "1:b"}
                                                        << QStringList{"", "p"};
        QTest::newRow("clash below two groups without one") << QStringList{"1:a", "2:p", "3:q", "4:x", "4:x", "1:b"}
                                                           << QStringList{"", "q"};
        QTest::newRow("a climb of two below the top") << QStringList{"1:a", "2:b", "3:c", "4:d", "4:d", "2:b"}
                                                     << QStringList{"", "a", "c"};
        // Both x land directly under a, as a's visit shows, though their level jumps by three.
        QTest::newRow("a jump of levels down") << QStringList{"1:a", "4:x", "4:x"} << QStringList{"", "a"};
        // A level 0 record still opens a group: the two e below d clash, so d is visited.
        QTest::newRow("a climb past the top") << QStringList{"1:a", "2:b", "3:c", "3:c", "0:d", "2:e", "2:e"}
                                              << QStringList{"", "b", "d"};
        // c's group is never closed by a later record; commit must finish it.
        QTest::newRow("the last group open at the end") << QStringList{"1:a", "2:b", "3:c", "3:c"}
                                                        << QStringList{"", "b"};
        QTest::newRow("clash at the top only") << QStringList{"1:a", "2:x", "1:a"} << QStringList{""};
        QTest::newRow("separators") << QStringList{"1:s", "2:-", "2:-"} << QStringList{""};
        QTest::newRow("many names") << many("g", 40, false) << QStringList{""};
        QTest::newRow("many names, one twice") << many("g", 40, true) << QStringList{"", "g"};
    }

    void groupsPlacedFromLevelsAreCheckedAsPlaced()
    {
        QFETCH(QStringList, records);
        QFETCH(QStringList, visited);
        Lettered t;
        // The tree is rebuilt empty and checked once, so only groups the placer leaves unchecked
        // are visited below.
        t.tree.clear();
        ConnectionNode *root = t.tree.addChild(nullptr);
        t.checked(t.tree.invisibleRoot());
        {
            LevelPlacer placer(t.tree, root);
            for (const QString &r : records) {
                rVTNodeData d = named(r.section(QLatin1Char(':'), 1).toLatin1().constData());
                d.Level = r.section(QLatin1Char(':'), 0, 0).toInt();
                placer.place(std::move(d));
            }
            placer.commit();
        }
        QCOMPARE(t.checked(t.tree.invisibleRoot()), visited);
        QCOMPARE(t.checked(t.tree.invisibleRoot()), QStringList{});
    }

    // Large branches removed or emptied away leave the tree whole and counted right at once;
    // their nodes are freed afterwards, while the event loop is idle.
    void largeBranchesRemoved_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::addColumn<bool>("destroyedAtOnce");
        QTest::newRow("removed") << false << false;
        QTest::newRow("the tree emptied") << true << false;
        QTest::newRow("the tree destroyed before its nodes are freed") << true << true;
    }

    void largeBranchesRemoved()
    {
        QFETCH(bool, clear);
        QFETCH(bool, destroyedAtOnce);
        auto tree = std::make_unique<ConnectionTree>();
        ConnectionNode *root = tree->addChild(nullptr);
        ConnectionNode *big = tree->addChild(root, named("big"));
        ConnectionNode *small = tree->addChild(root, named("small"));
        for (int i = 0; i < 300; ++i) {
            ConnectionNode *rack = tree->addChild(big, named("rack"));
            for (int j = 0; j < 100; ++j)
                tree->addChild(rack, named("host"));
        }
        // Root, big and small, plus 300 racks of 100 hosts each: 30303 nodes.
        QCOMPARE(tree->nodeCount(), 3 + 300 * 101);
        if (clear) {
            tree->clear();
            // The count drops at once; freeing the nodes waits.
            QCOMPARE(tree->nodeCount(), 0);
            root = tree->addChild(nullptr);
            tree->addChild(root, named("again"));
            // The tree can be built again while the old nodes still wait to be freed.
            QCOMPARE(shape(root), QStringLiteral(":0(again:1)"));
        } else {
            tree->removeNodes({big});
            QCOMPARE(tree->nodeCount(), 2);
            // small's row and the count are right at once, though big's nodes are not yet freed.
            QCOMPARE(small->row(), 0);
            QCOMPARE(shape(root), QStringLiteral(":0(small:1)"));
            tree->removeNodes({small});
        }
        // A second large removal right after the first.
        ConnectionNode *again = tree->addChild(tree->RootNode(), named("again"));
        // Another large branch, removed right after the first, while earlier nodes may still wait.
        for (int i = 0; i < 30000; ++i)
            tree->addChild(again, named("host"));
        tree->removeNode(again);
        // With clear, root and "again" remain; otherwise root alone.
        QCOMPARE(tree->nodeCount(), clear ? 2 : 1);
        QVERIFY(tree->freeingRemovedNodes());
        if (destroyedAtOnce) {
            // Destroys the tree while nodes still wait to be freed.
            tree.reset();
            return;
        }
        // Spins the event loop until the pending nodes are freed.
        QTRY_VERIFY(!tree->freeingRemovedNodes());
        QCOMPARE(tree->nodeCount(), clear ? 2 : 1);
        QCOMPARE(shape(tree->RootNode()), clear ? QStringLiteral(":0(again:1)") : QStringLiteral(":0"));
        tree.reset();
    }

    void deepBranchesNeedNoRecursion()
    {
        // Far deeper than a call stack holds frames: a table file can build such a chain.
        constexpr int depth = 400000;
        auto tree = std::make_unique<ConnectionTree>();
        ConnectionNode *root = tree->addChild(nullptr);
        ConnectionNode *other = tree->addChild(root, named("other"));
        ConnectionNode *top = tree->addChild(root, named("top"));
        ConnectionNode *deepest = top;
        // top is at level 1, so each link down adds one and deepest ends at level depth.
        for (int i = 1; i < depth; ++i)
            deepest = tree->addChild(deepest, named("n"));
        QCOMPARE(deepest->data.Level, depth);

        QVERIFY(tree->moveNode(top, other, -1));
        // Moving top under other raises every level in the chain by one.
        QCOMPARE(deepest->data.Level, depth + 1);
        ConnectionNode *copy = tree->copyBranch(top, root, 0);
        // top has depth - 1 nodes below it, and so does its copy.
        QCOMPARE(ConnectionTree::countBelow(copy), depth - 1);
        // The copy sits at row 0, so its depth nodes take indices 1 to depth and other follows at
        // depth + 1.
        QCOMPARE(tree->absoluteIndex(other), depth + 1);
        tree->removeNode(copy);
        // After the copy goes, other plus the depth nodes of top's chain remain below root.
        QCOMPARE(ConnectionTree::countBelow(root), depth + 1);
        // Destroying the tree also walks the whole chain.
        tree.reset();
    }
};

QTEST_GUILESS_MAIN(TestConnectionTree)
#include "tst_connectiontree.moc"
