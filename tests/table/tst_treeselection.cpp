#include "support/NodeRecords.h"
#include "support/ShapedTable.h"
#include "support/TreeShape.h"
#include "table/ConnectionTree.h"
#include "table/TreeSelection.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// Every node of the table from RootNode on, in pre-order.
QList<ConnectionNode *> nodesOf(const ShapedTable &t)
{
    QList<ConnectionNode *> all{t.doc.RootNode()};
    ConnectionTree::forEachBelow(t.doc.RootNode(), [&all](ConnectionNode *n) { all << n; });
    return all;
}

} // namespace

class TestTreeSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Selected in any order, with repeats and gaps: the nodes come in tree order, each once,
    // whether a few of the tree's nodes are selected or most of them.
    void nodesInTreeOrder()
    {
        QRandomGenerator rng(31);
        const QByteArrayList names = {"a", "b", "c"};
        for (int round = 0; round < 200; ++round) {
            ShapedTable t(RandomShape(rng, names, 6, 4));
            const QList<ConnectionNode *> all = nodesOf(t);
            QList<ConnectionNode *> picked;
            const int wanted = rng.bounded(1, static_cast<int>(all.size()) + 1);
            for (int i = 0; i < wanted; ++i)
                picked << all.at(rng.bounded(all.size()));
            picked << nullptr << picked.first();
            QList<ConnectionNode *> expected;
            for (ConnectionNode *n : std::as_const(all))
                if (picked.contains(n))
                    expected << n;
            std::shuffle(picked.begin(), picked.end(), rng);

            const TreeSelection withTree(picked.first(), picked, &t.doc.tree());
            const TreeSelection alone(picked.first(), picked);
            QCOMPARE(withTree.nodes(), expected);
            QCOMPARE(alone.nodes(), expected);
            QCOMPARE(withTree.focused(), picked.first());
            QCOMPARE(withTree.size(), expected.size());
            for (const ConnectionNode *n : std::as_const(all))
                QCOMPARE(withTree.contains(n), expected.contains(n));
            QVERIFY(!withTree.contains(nullptr));
        }
    }

    // Runs of rows as a view's selection model holds them, overlapping, touching, nested in
    // one another's branches and reaching past their parent's last row: the same nodes, in
    // the same order, as the rows they name listed one by one; a node left out is no longer
    // in the copy.
    void runsOfRows()
    {
        QRandomGenerator rng(47);
        const QByteArrayList names = {"a", "b", "c"};
        for (int round = 0; round < 200; ++round) {
            ShapedTable t(RandomShape(rng, names, 6, 4));
            QList<ConnectionNode *> all = nodesOf(t);
            all.prepend(t.doc.tree().invisibleRoot());
            std::vector<RowRun> runs;
            QList<ConnectionNode *> named;
            const int count = rng.bounded(0, 8);
            for (int i = 0; i < count; ++i) {
                const ConnectionNode *parent = all.at(rng.bounded(all.size()));
                const int first = rng.bounded(-1, parent->childCount() + 1);
                const int last = first + rng.bounded(0, 4);
                runs.push_back({parent, first, last});
                for (int row = first; row <= last; ++row)
                    named << parent->child(row);
            }
            runs.push_back({nullptr, 0, 3});
            const TreeSelection expected(nullptr, named, &t.doc.tree());
            const TreeSelection selection = TreeSelection::ofRuns(all.last(), runs, t.doc.tree());
            QCOMPARE(selection.nodes(), expected.nodes());
            QCOMPARE(selection.focused(), all.last());
            for (const ConnectionNode *n : std::as_const(all))
                QCOMPARE(selection.contains(n), expected.contains(n));
            QVERIFY(!selection.contains(nullptr));
            if (!selection.isEmpty()) {
                ConnectionNode *left = selection.nodes().at(rng.bounded(selection.size()));
                const TreeSelection without = selection.without(left);
                QVERIFY(!without.contains(left));
                QVERIFY(selection.contains(left));
                QCOMPARE(without.size(), selection.size() - 1);
            }
        }
    }

    // Nodes left out one after another, from a selection whose copies ask about their nodes
    // before or after: each selection answers for its own nodes, and the selections it came
    // from keep theirs.
    void leavingNodesOut()
    {
        QRandomGenerator rng(47);
        const QByteArrayList names = {"a", "b", "c"};
        for (int round = 0; round < 100; ++round) {
            ShapedTable t(RandomShape(rng, names, 5, 4));
            const QList<ConnectionNode *> all = nodesOf(t);
            const TreeSelection whole = TreeSelection::inTreeOrder(all.first(), all);
            const TreeSelection copy = whole;
            if (round % 2)
                QVERIFY(copy.contains(all.last()));
            QList<TreeSelection> made{whole};
            QList<QList<ConnectionNode *>> expected{all};
            const int steps = rng.bounded(1, 4);
            for (int step = 0; step < steps; ++step) {
                QList<ConnectionNode *> left = expected.last();
                ConnectionNode *out = all.at(rng.bounded(all.size()));
                left.removeOne(out);
                made << made.last().without(out);
                expected << left;
            }
            for (qsizetype i = 0; i < made.size(); ++i) {
                QCOMPARE(made[i].nodes(), expected[i]);
                QCOMPARE(made[i].focused(), all.first());
                for (const ConnectionNode *n : std::as_const(all))
                    QCOMPARE(made[i].contains(n), expected[i].contains(n));
            }
            for (const ConnectionNode *n : std::as_const(all))
                QVERIFY(copy.contains(n));
        }
    }

    // Select all's selection answers for the tree's nodes without a set of them all, also
    // with nodes left out; once the tree gained or lost a node it answers for the nodes it
    // was given, as any selection does.
    void wholeTree_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("every");    // every connection selected
        QTest::newRow("as selected") << QString() << true;
        QTest::newRow("RootNode left out") << QStringLiteral("leave out RootNode") << true;
        QTest::newRow("a connection left out") << QStringLiteral("leave out 1/0") << false;
        QTest::newRow("a group left out") << QStringLiteral("leave out 1") << false;
        QTest::newRow("a node added") << QStringLiteral("add") << false;
        QTest::newRow("a node removed") << QStringLiteral("remove") << false;
        QTest::newRow("one added, one removed") << QStringLiteral("add, remove") << false;
    }

    void wholeTree()
    {
        QFETCH(QString, change);
        QFETCH(bool, every);
        ShapedTable t("a[b|c]|d[e[f]|g]|h");
        ConnectionTree &tree = t.doc.tree();
        QList<ConnectionNode *> expected = nodesOf(t);
        TreeSelection s = TreeSelection::everyNode(t.at("1/1"), expected, tree);
        if (change.startsWith(QLatin1String("leave out "))) {
            const QString path = change.section(u' ', 2);
            ConnectionNode *out = path == QLatin1String("RootNode") ? t.doc.RootNode() : t.at(path);
            s = s.without(out);
            expected.removeOne(out);
        }
        QList<ConnectionNode *> asked = expected;
        if (change.contains(QLatin1String("add")))
            asked << tree.addChild(t.at("1"), NamedRecord("new"));
        if (change.contains(QLatin1String("remove"))) {
            ConnectionNode *gone = t.at("2");
            tree.removeNodes({gone});
            expected.removeOne(gone);
            asked.removeOne(gone);
        }
        asked << t.at("1/0") << t.doc.RootNode();

        QCOMPARE(s.holdsEveryConnection(), every);
        QCOMPARE(s.focused(), t.at("1/1"));
        for (const ConnectionNode *n : std::as_const(asked))
            QCOMPARE(s.contains(n), expected.contains(n));
        QVERIFY(!s.contains(tree.invisibleRoot()));
        QVERIFY(!s.contains(nullptr));
    }

    // Which selections are made from which by leaving nodes out: a selection's copies and
    // the selections made from it, never two made apart or one made anew from the same nodes.
    void partsOfASelection()
    {
        ShapedTable t("a[b|c]|d");
        const QList<ConnectionNode *> all = nodesOf(t);
        const TreeSelection whole = TreeSelection::inTreeOrder(all.first(), all);
        const TreeSelection copy = whole;
        const TreeSelection noA = whole.without(t.at("0"));
        const TreeSelection noAB = noA.without(t.at("0/0"));
        const TreeSelection noD = whole.without(t.at("1"));
        const TreeSelection again = TreeSelection::inTreeOrder(all.first(), all);
        const TreeSelection unchanged = whole.without(nullptr);

        struct Case
        {
            const char *name;
            const TreeSelection &part;
            const TreeSelection &of;
            bool expected;
        };
        const Case cases[] = {
            {"itself", whole, whole, true},
            {"a copy", copy, whole, true},
            {"its original, of a copy", whole, copy, true},
            {"one left out", noA, whole, true},
            {"the original, of one left out", whole, noA, false},
            {"two left out, of one", noAB, noA, true},
            {"two left out, of the copy", noAB, copy, true},
            {"one, of two left out", noA, noAB, false},
            {"made apart from one original", noD, noA, false},
            {"the same nodes, made anew", again, whole, false},
            {"nothing left out", unchanged, whole, true},
        };
        for (const Case &c : cases) {
            QVERIFY2(c.part.isPartOf(c.of) == c.expected, c.name);
            if (c.expected)
                for (const ConnectionNode *n : c.part.nodes())
                    QVERIFY2(c.of.contains(n), c.name);
        }
    }
};

QTEST_GUILESS_MAIN(TestTreeSelection)
#include "tst_treeselection.moc"
