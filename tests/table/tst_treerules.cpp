/*
 * Tests the naming and editing rules of a TableDocument, whose tree the ShapedTable fixture builds
 * from a shape text. In that text, | separates siblings below RootNode, brackets hold children,
 * and paths such as 0/1 pick children by row. Setup through InitTree and NewTable comes first.
 * Then come the rules that tell real connections and editable nodes apart, that pick unused and
 * unique names and rename clashing siblings, and that apply a typed rename with its warnings and
 * questions. The host's scripted prompter answers those questions. Randomised cases with fixed
 * seeds compare results against plain brute-force readings of the same rules.
 */
#include "platform/FieldText.h"
#include "support/FakeTableHost.h"
#include "support/ShapedTable.h"
#include "support/TreeShape.h"
#include "table/TableDocument.h"
#include "table/TreeRules.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

// Flattens a record for comparison as Name, Kind, Macro, Popup, LogSession as 0 or 1, Colors,
// Schedule and LastUpdated, joined by ';', leaving Level out; a default record gives ";0;;;0;;;".
QByteArray describe(const rVTNodeData &d)
{
    return d.Name + ';' + QByteArray::number(d.Kind) + ';' + d.Macro + ';' + d.Popup + ';'
        + (d.LogSession ? "1" : "0") + ';' + d.Colors + ';' + d.Schedule + ';' + d.LastUpdated;
}

// A plain reading of the naming rule: try numbers one by one against all names run together.
QByteArray unnamedByBruteForce(const ConnectionTree &tree)
{
    // All names are run together with nothing between them, so a candidate counts as taken even
    // when it spans two neighbouring names or sits inside a longer name or number. For example,
    // with "Unnamed connection #12" present, #1 is a substring and the answer is #2.
    QByteArray all;
    ConnectionTree::forEachBelow(tree.invisibleRoot(), [&all](ConnectionNode *n) { all += n->data.Name; });
    for (int n = 1;; ++n) {
        const QByteArray candidate = "Unnamed connection #" + QByteArray::number(n);
        if (!all.contains(candidate))
            return candidate;
    }
}

// This is the expected question before a connection becomes a separator line; the line breaks are
// part of the compared text.
QString conversionQuestion(const QString &name)
{
    return QStringLiteral("Connection '") + name
        + QStringLiteral("' will be converted into separator line.\nAll associated data will be deleted.\n\rDo you want to continue?");
}

// This is the expected refusal when the node that would become a separator has children.
QString childrenRefusal(const QString &name)
{
    return QStringLiteral("Connection '") + name
        + QStringLiteral("' cannot be replaced with separator line\rbecause it has at least one child.");
}

// These are the warning texts the prompter must show, compared exactly.
const QString kEmpty = QStringLiteral("Connection name cannot be empty.");
const QString kAmpersand = QStringLiteral("Connection name cannot contain '&' character.");
const QString kUnique = QStringLiteral("Connection name has to be unique among its sibling connections.");

} // namespace

class TestTreeRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTreeAddsRootNode()
    {
        FakeTableHost host;
        TableDocument doc(host);
        // InitTree adds exactly one child under the invisible root and records it as RootNode,
        // with an empty name, Kind 0, LogSession off and Level 0.
        ConnectionNode *root = InitTree(doc);
        QVERIFY(root);
        QCOMPARE(doc.RootNode(), root);
        QCOMPARE(doc.tree().invisibleRoot()->childCount(), 1);
        QCOMPARE(describe(root->data), QByteArray(";0;;;0;;;"));
        QCOMPARE(root->data.Level, 0);
    }

    // A new table: RootNode alone, no file, no marks, nothing current.
    void newTable()
    {
        // The table starts non-empty, with a file, a current node, node and table marked modified
        // and the caption refreshed, so that each can be seen to be reset.
        ShapedTable f("A[B]|C");
        f.doc.CurrentTableFile = QStringLiteral("/t/office.QDZ");
        f.doc.CurrentNode = f.at("0/0");
        f.doc.SetNodeModified(true);
        f.doc.UpdateCaption(true);
        ConnectionNode *root = NewTable(f.doc);
        QCOMPARE(f.doc.RootNode(), root);
        QCOMPARE(f.shape(), QByteArray());
        QVERIFY(f.doc.CurrentTableFile.isEmpty());
        QVERIFY(!f.doc.CurrentNode);
        QVERIFY(!f.doc.IsNodeModified());
        QVERIFY(!f.doc.tableModified());
        // With no file, the caption falls back to the name Noname.QDZ.
        QCOMPARE(f.doc.captionText(), QStringLiteral("Wexmora Configuration - [Noname.QDZ]"));
    }

    void isRealConnection_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("real");
        QTest::newRow("RootNode") << "" << true;
        QTest::newRow("connection") << "0" << true;
        QTest::newRow("separator line") << "1" << false;
        QTest::newRow("any dash name") << "2" << false;
        QTest::newRow("blank before dash") << "3" << true;
        QTest::newRow("empty name below root") << "4" << true;
    }

    void isRealConnection()
    {
        QFETCH(QString, path);
        QFETCH(bool, real);
        ShapedTable f;
        // RootNode gets five children: A, the separator line text, "-x", " -y", and a trailing
        // empty name from the final |.
        BuildShape(f.doc.tree(), "A|" + SeparatorText + "|-x| -y|");
        QCOMPARE(f.doc.RootNode()->childCount(), 5);
        // Path "" is RootNode itself, which counts as real. Any name starting with '-' is not a
        // real connection, while a blank before the dash, or an empty name, still is.
        QCOMPARE(IsRealConnection(NodeAt(f.doc, path)), real);
    }

    void isRealConnectionNull() { QVERIFY(!IsRealConnection(nullptr)); }

    void newUnnamedConnectionName_data()
    {
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty tree") << QByteArray() << QByteArray("Unnamed connection #1");
        // Substring matches rule numbers out: "#12" and "#10" both contain "#1" but not "#2". By
        // contrast, "#01" and a lowercase prefix leave #1 free.
        QTest::newRow("#12 rules out #1") << QByteArray("Unnamed connection #12") << QByteArray("Unnamed connection #2");
        QTest::newRow("#1 taken") << QByteArray("Unnamed connection #1") << QByteArray("Unnamed connection #2");
        QTest::newRow("#2 alone") << QByteArray("Unnamed connection #2") << QByteArray("Unnamed connection #1");
        QTest::newRow("#10 rules out #1 only") << QByteArray("Unnamed connection #10") << QByteArray("Unnamed connection #2");
        QTest::newRow("whole tree, any depth")
            << QByteArray("A[Unnamed connection #1[Unnamed connection #2]]|B[Unnamed connection #3]")
            << QByteArray("Unnamed connection #4");
        QTest::newRow("inside a longer name") << QByteArray("My Unnamed connection #1 copy") << QByteArray("Unnamed connection #2");
        // Names are matched after being joined, so a prefix split across two siblings, or digits
        // in the next name, still rule out #1.
        QTest::newRow("across two names") << QByteArray("X Unnamed conn|ection #1") << QByteArray("Unnamed connection #2");
        QTest::newRow("number in the next name") << QByteArray("Unnamed connection #|1") << QByteArray("Unnamed connection #2");
        QTest::newRow("leading zero") << QByteArray("Unnamed connection #01") << QByteArray("Unnamed connection #1");
        QTest::newRow("letter after number") << QByteArray("Unnamed connection #1x") << QByteArray("Unnamed connection #2");
        // This number contains "#1" but not "Unnamed connection #2", so only #1 is ruled out.
        QTest::newRow("very long number")
            << QByteArray("Unnamed connection #1234567890123456789012345678901234567890")
            << QByteArray("Unnamed connection #2");
        QTest::newRow("case matters") << QByteArray("unnamed connection #1") << QByteArray("Unnamed connection #1");
        QByteArrayList many;
        for (int i = 1; i <= 2000; ++i)
            many << "Unnamed connection #" + QByteArray::number(i);
        // Numbers 1 to 2000 are all taken, so the first free one is 2001.
        QTest::newRow("2000 in a row") << many.join('|') << QByteArray("Unnamed connection #2001");
    }

    void newUnnamedConnectionName()
    {
        QFETCH(QByteArray, shape);
        QFETCH(QByteArray, expected);
        ShapedTable f;
        BuildShape(f.doc.tree(), shape);
        QCOMPARE(NewUnnamedConnectionName(f.doc), expected);
    }

    // Random trees built from pieces of the name, checked against the rule read plainly.
    void newUnnamedConnectionNameMatchesPlainRule()
    {
        // The fixed seed keeps the random trees the same on every run.
        QRandomGenerator rng(20240611);
        const QByteArrayList pieces = {"Unnamed connection #", "Unnamed ", "connection #", "1", "2", "3",
                                       "0", "12", "x", "#", "Unnamed connection #1"};
        for (int round = 0; round < 300; ++round) {
            ShapedTable f;
            const int count = rng.bounded(1, 8);
            for (int i = 0; i < count; ++i) {
                QByteArray name;
                // Each name joins one to three random pieces, so prefixes, digits and whole names
                // combine in ways the table rows do not list.
                for (int p = rng.bounded(1, 4); p > 0; --p)
                    name += pieces.at(rng.bounded(qsizetype(pieces.size())));
                ConnectionNode *top = f.doc.RootNode();
                // Once a child exists, each new node goes under RootNode or under its last child
                // with equal chance, giving names at two depths.
                ConnectionNode *parent = top->hasChildren() && rng.bounded(2) ? top->lastChild() : top;
                rVTNodeData d;
                d.Name = name;
                f.doc.tree().addChild(parent, d);
            }
            QCOMPARE(NewUnnamedConnectionName(f.doc), unnamedByBruteForce(f.doc.tree()));
        }
    }

    // The number stays the plain rule's while nodes come, go, move and are renamed, also when
    // the prefix and its digits run across names that meet only after a change.
    void newUnnamedConnectionNameFollowsEveryChange()
    {
        QRandomGenerator rng(20251211);
        const QByteArrayList pieces = {"Unnamed connection #", "Unnamed ", "connection #", "1", "2", "3",
                                       "0", "12", "x", "#", "Unnamed connection #1", ""};
        auto randomName = [&] {
            QByteArray name;
            // Names have zero to two pieces, and "" is among the pieces, so empty names occur.
            for (int p = rng.bounded(0, 3); p > 0; --p)
                name += pieces.at(rng.bounded(qsizetype(pieces.size())));
            return name;
        };
        for (int round = 0; round < 150; ++round) {
            ShapedTable f;
            ConnectionTree &tree = f.doc.tree();
            for (int step = 0; step < 25; ++step) {
                QList<ConnectionNode *> nodes;
                ConnectionTree::forEachBelow(f.doc.RootNode(), [&](ConnectionNode *n) { nodes << n; });
                ConnectionNode *some = nodes.isEmpty() ? nullptr : nodes.at(rng.bounded(nodes.size()));
                // One step in three, or whenever no node exists, the target parent is RootNode.
                ConnectionNode *place = rng.bounded(3) == 0 || !some ? f.doc.RootNode() : some;
                // Cases 0 and 1 both add a node, which makes adding twice as likely as each other
                // change and lets the tree grow.
                switch (rng.bounded(6)) {
                case 0:
                case 1: {
                    rVTNodeData d;
                    d.Name = randomName();
                    tree.addChild(place, d, rng.bounded(place->childCount() + 1));
                    break;
                }
                case 2:
                    if (some) {
                        some->data.Name = randomName();
                        // The rename is passed to the tree through notifyChanged before the next
                        // check.
                        tree.notifyChanged(some);
                    }
                    break;
                case 3:
                    if (some)
                        tree.removeNode(some);
                    break;
                case 4:
                    // Draws that would move a node onto itself or into its own branch are skipped.
                    if (some && place != some && !some->isAncestorOf(place))
                        tree.moveNode(some, place, rng.bounded(place->childCount() + 1));
                    break;
                case 5:
                    if (some)
                        tree.copyBranch(some, place, rng.bounded(place->childCount() + 1));
                    break;
                }
                // The answer is checked after every single change, not only at the end of the
                // round.
                QCOMPARE(NewUnnamedConnectionName(f.doc), unnamedByBruteForce(tree));
            }
            // Once NewTable leaves RootNode alone, numbering starts over at #1.
            NewTable(f.doc);
            QCOMPARE(NewUnnamedConnectionName(f.doc), QByteArray("Unnamed connection #1"));
        }
    }

    // Only names that are not separators clash; an empty name clashes with another one.
    void childrenNamesClash_data()
    {
        // Only RootNode's direct children are compared, and case matters: "N" and "n" do not
        // clash.
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<bool>("clash");
        QTest::newRow("none") << QByteArray("") << false;
        QTest::newRow("one") << QByteArray("N") << false;
        QTest::newRow("distinct") << QByteArray("N|M|n") << false;
        QTest::newRow("twice") << QByteArray("N|M|N") << true;
        QTest::newRow("separators twice") << QByteArray("-s|N|-s") << false;
        QTest::newRow("empty names twice") << QByteArray("|N|") << true;
        QTest::newRow("many distinct") << QByteArray("a|b|c|d|e|f|g|h|i|j|k|l") << false;
        QTest::newRow("many, last twice") << QByteArray("a|b|c|d|e|f|g|h|i|j|k|a") << true;
        QTest::newRow("many separators") << QByteArray("-|-|-|-|-|-|-|-|-|-|a|b") << false;
        // Beyond sixteen names they are hashed: names alike but for a byte past a word of
        // eight, or but for their length, are told apart; a name twice is found anywhere.
        const auto many = [](int count, const QByteArray &extra) {
            // Builds count names, connection-000000 onwards, with the number zero-padded to six
            // digits, then appends extra as the last sibling.
            QByteArrayList names;
            for (int i = 0; i < count; ++i)
                names << "connection-" + QByteArray::number(i).rightJustified(6, '0');
            names << extra;
            return names.join('|');
        };
        // "connection-0000399" is one byte longer than the existing "connection-000039", and
        // "connection-00003" is one shorter, so neither repeats a name. In the next rows,
        // "connection-000039" and "connection-000000" repeat the last and the first name.
        QTest::newRow("hashed, distinct") << many(40, "connection-0000399") << false;
        QTest::newRow("hashed, a length apart") << many(40, "connection-00003") << false;
        QTest::newRow("hashed, twice at the end") << many(40, "connection-000039") << true;
        QTest::newRow("hashed, twice at the start") << many(40, "connection-000000") << true;
        // Two "-" siblings at the end of a hashed group are still separators and do not clash.
        QTest::newRow("hashed, separators twice") << many(40, "-") + "|-" << false;
        // The group holds 5000 names plus a copy of the last one.
        QTest::newRow("hashed, thousands") << many(5000, "connection-004999") << true;
    }

    void childrenNamesClash()
    {
        QFETCH(QByteArray, shape);
        QFETCH(bool, clash);
        ShapedTable f;
        BuildShape(f.doc.tree(), shape);
        QCOMPARE(ChildrenNamesClash(f.doc.RootNode()), clash);
    }

    // A table read in one go keeps the clashes it brought for the next check below a parent
    // that holds them, at any depth; the groups without a clash are not renamed.
    void clashesReadInOneGoAreRenamedLater()
    {
        ShapedTable f;
        {
            BulkChange bulk(f.doc.tree());
            BuildShape(f.doc.tree(), "A[x|x|y[p|p]]|B[y|z]|A|-|-");
        }
        // B's children y and z do not clash, so nothing is renamed. From RootNode, the second x,
        // the second p and the second A are renamed, 3 in all, while the two "-" separators stay.
        QCOMPARE(RenameDuplicateSiblings(f.doc, f.at("1")), 0);
        QCOMPARE(RenameDuplicateSiblings(f.doc, f.doc.RootNode()), 3);
        QCOMPARE(f.shape(), QByteArray("A[x|Copy of x|y[p|Copy of p]]|B[y|z]|Copy of A|-|-"));
    }

    void uniqueSiblingName_data()
    {
        QTest::addColumn<QByteArray>("siblings");
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no siblings") << QByteArray("N") << 0 << QByteArray("N");
        QTest::newRow("free name kept") << QByteArray("N|Copy of N") << 0 << QByteArray("N");
        // The child at row keeps its name if no sibling has it; otherwise it takes the first free
        // name in the sequence "Copy of N", "Copy (2) of N", "Copy (3) of N" and so on.
        QTest::newRow("first copy") << QByteArray("N|N") << 1 << QByteArray("Copy of N");
        QTest::newRow("beside Copy of N") << QByteArray("N|N|Copy of N") << 1 << QByteArray("Copy (2) of N");
        // The last N finds "Copy of N" and "Copy (2) of N" already present, so it gets "Copy (3)
        // of N".
        QTest::newRow("sequence goes on") << QByteArray("Copy (2) of N|N|Copy of N|N") << 3 << QByteArray("Copy (3) of N");
        // A gap is filled: with only "Copy (2) of N" present, "Copy of N" is free.
        QTest::newRow("gap is used") << QByteArray("N|Copy (2) of N|N") << 2 << QByteArray("Copy of N");
        QTest::newRow("letter case differs") << QByteArray("n|N") << 1 << QByteArray("N");
        QTest::newRow("copy name in other case") << QByteArray("N|copy of N|N") << 2 << QByteArray("Copy of N");
        QTest::newRow("separators unchanged") << QByteArray("-x|-x") << 1 << QByteArray("-x");
        // Names are compared whole: "A\nB" is neither A nor B, and "NN" does not clash with "N".
        QTest::newRow("line feed in a name") << QByteArray("A\nB|A|B") << 1 << QByteArray("A");
        QTest::newRow("line feed, other side") << QByteArray("A\nB|A|B") << 2 << QByteArray("B");
        QTest::newRow("part of a name") << QByteArray("NN|N") << 1 << QByteArray("N");
    }

    void uniqueSiblingName()
    {
        QFETCH(QByteArray, siblings);
        QFETCH(int, row);
        QFETCH(QByteArray, expected);
        ShapedTable f;
        BuildShape(f.doc.tree(), siblings);
        QCOMPARE(UniqueSiblingName(f.doc.RootNode()->child(row)), expected);
    }

    void renameDuplicateSiblings_data()
    {
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("renamed");
        // Children are handled last first. The third N becomes "Copy of N"; the second then finds
        // that name taken and becomes "Copy (2) of N". The first occurrence keeps its name.
        QTest::newRow("three equal") << QByteArray("N|N|N") << QByteArray("N|Copy (2) of N|Copy of N") << 2;
        QTest::newRow("nothing to do") << QByteArray("A|B[C|D]") << QByteArray("A|B[C|D]") << 0;
        // Every level is visited and every rename counted: one N, two M's and one X make 4.
        QTest::newRow("deeper clashes counted")
            << QByteArray("A[N|N[M|M|M]]|B[X|X]")
            << QByteArray("A[N|Copy of N[M|Copy (2) of M|Copy of M]]|B[X|Copy of X]") << 4;
        // A renamed parent keeps its children, whose own clash is renamed as well: x, y and the
        // second A make 3.
        QTest::newRow("clashing parents and their children")
            << QByteArray("A[x|x]|A[y|y]") << QByteArray("A[x|Copy of x]|Copy of A[y|Copy of y]") << 3;
        QTest::newRow("existing copy name") << QByteArray("N|N|Copy of N") << QByteArray("N|Copy (2) of N|Copy of N") << 1;
        QTest::newRow("copy name before") << QByteArray("N|Copy of N|N") << QByteArray("N|Copy of N|Copy (2) of N") << 1;
        QTest::newRow("separators never renamed")
            << QByteArray("-s|-s|N|-s") << QByteArray("-s|-s|N|-s") << 0;
        QTest::newRow("separator lines beside clash")
            << QByteArray(SeparatorText + "|N|" + SeparatorText + "|N")
            << QByteArray(SeparatorText + "|N|" + SeparatorText + "|Copy of N") << 1;
        QTest::newRow("letter case") << QByteArray("a|A") << QByteArray("a|A") << 0;
        QTest::newRow("line feeds in names") << QByteArray("A\nB|A|B") << QByteArray("A\nB|A|B") << 0;
        // Worked last first, the last "Copy of N" clashes with the one before it and becomes "Copy
        // of Copy of N". The third child is then unique. The second N finds "Copy of N" taken and
        // becomes "Copy (2) of N", giving two renames.
        QTest::newRow("copies of copies")
            << QByteArray("N|N|Copy of N|Copy of N")
            << QByteArray("N|Copy (2) of N|Copy of N|Copy of Copy of N") << 2;
        QByteArrayList many;
        QByteArrayList renamed;
        for (int i = 0; i < 300; ++i) {
            many << "N";
            // With 300 equal names handled last first, child 299 gets "Copy of N" and each child i
            // from 1 to 298 gets "Copy (300 - i) of N". That ends at child 1 with "Copy (299) of
            // N", while child 0 keeps N.
            renamed << (i == 0 ? QByteArray("N") : i == 299 ? QByteArray("Copy of N")
                                                           : "Copy (" + QByteArray::number(300 - i) + ") of N");
        }
        QTest::newRow("300 equal") << many.join('|') << renamed.join('|') << 299;
    }

    void renameDuplicateSiblings()
    {
        QFETCH(QByteArray, shape);
        QFETCH(QByteArray, expected);
        QFETCH(int, renamed);
        ShapedTable f;
        BuildShape(f.doc.tree(), shape);
        // The shape must read back as written before renaming, so a mismatch below lies in the
        // renaming rather than in BuildShape.
        QCOMPARE(ShapeOf(f.doc.RootNode()), shape);
        QCOMPARE(RenameDuplicateSiblings(f.doc, f.doc.RootNode()), renamed);
        QCOMPARE(ShapeOf(f.doc.RootNode()), expected);
        // RootNode's own empty name is never touched.
        QCOMPARE(f.doc.RootNode()->data.Name, QByteArray());
    }

    // Random sibling groups against the rule applied one child at a time, last first: small
    // groups of a few names, and groups of many where more names clash than a few.
    void renameDuplicateSiblingsMatchesOneByOne()
    {
        QRandomGenerator rng(977);
        // Repeated entries make clashes likely, and "-s" adds separators, which never clash.
        const QByteArrayList names = {"N", "N", "N", "Copy of N", "Copy (2) of N", "Copy (3) of N",
                                      "Copy of Copy of N", "M", "M", "-s"};
        QByteArrayList manyNames = names;
        for (char c = 'A'; c <= 'L'; ++c)
            manyNames << QByteArray(1, c) << "Copy of " + QByteArray(1, c);
        for (int round = 0; round < 400; ++round) {
            // Every fourth round uses the larger pool with up to 59 children, so its groups can
            // pass sixteen names; the other rounds have one to eight.
            const QByteArrayList &pool = round % 4 == 3 ? manyNames : names;
            QByteArrayList group;
            for (int i = rng.bounded(1, round % 4 == 3 ? 60 : 9); i > 0; --i)
                group << pool.at(rng.bounded(qsizetype(pool.size())));
            ShapedTable f;
            ShapedTable plain;
            BuildShape(f.doc.tree(), group.join('|'));
            BuildShape(plain.doc.tree(), group.join('|'));
            int expected = 0;
            ConnectionNode *top = plain.doc.RootNode();
            // The expected result applies UniqueSiblingName from the last child to the first,
            // writing each new name in place so that earlier children see it.
            for (int i = top->childCount() - 1; i >= 0; --i) {
                const QByteArray unique = UniqueSiblingName(top->child(i));
                if (unique != top->child(i)->data.Name) {
                    top->child(i)->data.Name = unique;
                    ++expected;
                }
            }
            QCOMPARE(RenameDuplicateSiblings(f.doc, f.doc.RootNode()), expected);
            QCOMPARE(ShapeOf(f.doc.RootNode()), ShapeOf(top));
        }
    }

    // The tree reports each renamed node; the selection stays as it was.
    void renameDuplicateSiblingsReportsChanges()
    {
        ShapedTable f;
        BuildShape(f.doc.tree(), "N|N|A[x|x]");
        ConnectionNode *root = f.doc.RootNode();
        const QList<ConnectionNode *> selection = {root->child(1), root->child(2)};
        // The fixture's selection and focus are set before renaming, so any change to them shows.
        f.selected = selection;
        f.focused = root->child(1);
        QSignalSpy spy(&f.doc.tree(), &ConnectionTree::nodeChanged);
        QCOMPARE(RenameDuplicateSiblings(f.doc, root), 2);
        QSet<ConnectionNode *> reported;
        for (const QList<QVariant> &args : spy)
            reported.insert(args.at(0).value<ConnectionNode *>());
        // Only the renamed nodes are reported: the second N at the top and the second x below A.
        QCOMPARE(reported, (QSet<ConnectionNode *>{root->child(1), root->child(2)->child(1)}));
        QCOMPARE(f.selected, selection);
        QCOMPARE(f.focused, root->child(1));
    }

    // Only the given parent's branch is looked at.
    void renameDuplicateSiblingsBelowOneParent()
    {
        ShapedTable f;
        BuildShape(f.doc.tree(), "N|N|A[x|x[y|y]]");
        ConnectionNode *a = f.doc.RootNode()->child(2);
        // Only the x and y pairs below A are renamed, while the top-level N pair stays.
        QCOMPARE(RenameDuplicateSiblings(f.doc, a), 2);
        QCOMPARE(ShapeOf(f.doc.RootNode()), QByteArray("N|N|A[x|Copy of x[y|Copy of y]]"));
        // A null parent renames nothing.
        QCOMPARE(RenameDuplicateSiblings(f.doc, nullptr), 0);
    }

    void validateConnectionName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("own name") << QByteArray("A") << 0 << true << QStringList();
        // In the tree A|B|C[X], row 1 is B, and renaming it to A or C clashes with a sibling. "c"
        // differs in case and X is only C's child, so both of those pass, and row 0 keeping its
        // own name A is no clash.
        QTest::newRow("previous sibling's") << QByteArray("A") << 1 << false << QStringList{kUnique};
        QTest::newRow("next sibling's") << QByteArray("C") << 1 << false << QStringList{kUnique};
        QTest::newRow("other case") << QByteArray("c") << 1 << true << QStringList();
        QTest::newRow("child's name") << QByteArray("X") << 1 << true << QStringList();
        // A name with '&' is refused with its own warning.
        QTest::newRow("ampersand first") << QByteArray("A&") << 0 << false << QStringList{kAmpersand};
    }

    void validateConnectionName()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, row);
        QFETCH(bool, accepted);
        QFETCH(QStringList, boxes);
        ShapedTable f;
        BuildShape(f.doc.tree(), "A|B|C[X]");
        QCOMPARE(ValidateConnectionName(f.doc, name, f.doc.RootNode()->child(row)), accepted);
        QCOMPARE(f.host.scripted.texts(), boxes);
        // Every box must be a warning with only an OK button.
        for (const ScriptedPrompter::Box &box : f.host.scripted.boxes()) {
            QCOMPARE(box.kind, Prompter::Kind::Warning);
            QCOMPARE(box.buttons, Prompter::Buttons::Ok);
        }
    }

    void vtEditing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allowed");
        // RootNode may not be edited, and neither may a null node; any other node may, separators
        // included.
        QTest::newRow("RootNode") << "" << false;
        QTest::newRow("connection") << "0" << true;
        QTest::newRow("separator") << "1" << true;
        QTest::newRow("deeper") << "0/0" << true;
    }

    void vtEditing()
    {
        QFETCH(QString, path);
        QFETCH(bool, allowed);
        ShapedTable f;
        BuildShape(f.doc.tree(), "A[B]|-s");
        QCOMPARE(VTEditing(f.doc, NodeAt(f.doc, path)), allowed);
        QVERIFY(!VTEditing(f.doc, nullptr));
    }

    void vtNewText_data()
    {
        // Top level: A[A1|-s2] B -s1 Café(in Windows-1252). Each node has its own macro,
        // popup, colours and log state so the test sees which of them a rename keeps.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("copying");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QByteArray>("record");   // describe() after, "" = unchanged
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("changeHandled");  // VTChange ran for the node

        const QByteArray sep = SeparatorText;
        const QList<int> none;
        const QList<int> yes{Prompter::Yes};
        const QList<int> no{Prompter::No};
        // These paths point into the tree built in vtNewText: B is top row 1, -s1 top row 2, and
        // -s2 the second child of A.
        const QString B = QStringLiteral("1");
        const QString s1 = QStringLiteral("2");
        const QString s2 = QStringLiteral("0/1");

        // A name that is empty after trimming blanks and line breaks is refused first: warning
        // shown, table not modified, result Refused.
        QTest::newRow("empty") << B << "" << false << false << none << QByteArray() << QStringList{kEmpty} << false << false;
        QTest::newRow("blanks only") << B << " \t  " << false << false << none << QByteArray() << QStringList{kEmpty} << false << false;
        QTest::newRow("line breaks only") << B << "\r\n" << false << false << none << QByteArray() << QStringList{kEmpty} << false << false;
        // An ampersand or a sibling's name is warned about and leaves the record as it was. Yet
        // the table is marked modified and the result is not Refused.
        QTest::newRow("ampersand") << B << "X&Y" << false << false << none << QByteArray() << QStringList{kAmpersand} << true << false;
        QTest::newRow("sibling's name") << B << "A" << false << false << none << QByteArray() << QStringList{kUnique} << true << false;
        QTest::newRow("sibling's name with blanks") << B << "  A " << false << false << none << QByteArray() << QStringList{kUnique} << true << false;
        // Trimmed to its own name, the rename still goes through: the record is unchanged but
        // reported as changed, and the result is Renamed.
        QTest::newRow("own name with blanks") << "0" << " A " << false << false << none
            << QByteArray("A;2;mA;pA;0;cA;=s;lu") << QStringList() << true << true;
        QTest::newRow("trimmed") << B << "\t New name  " << false << false << none
            << QByteArray("New name;2;mB;pB;0;cB;=s;lu") << QStringList() << true << true;
        // Each CR and LF inside the name becomes a blank ("New  name" has two), while the trailing
        // LF is trimmed.
        QTest::newRow("line break inside becomes blanks") << B << "New\r\nname\n" << false << false << none
            << QByteArray("New  name;2;mB;pB;0;cB;=s;lu") << QStringList() << true << true;
        // The QString name is stored as UTF-8 bytes.
        QTest::newRow("stored as UTF-8") << B << QStringLiteral("Caf\u00e9 2") << false << false << none
            << QByteArray("Caf\xc3\xa9 2;2;mB;pB;0;cB;=s;lu") << QStringList() << true << true;
        QTest::newRow("sibling's name in other case") << B << "a" << false << false << none
            << QByteArray("a;2;mB;pB;0;cB;=s;lu") << QStringList() << true << true;
        QTest::newRow("child's name") << B << "A1" << false << false << none
            << QByteArray("A1;2;mB;pB;0;cB;=s;lu") << QStringList() << true << true;

        // Leading blanks are trimmed before the dash is seen. On Yes, Name becomes SeparatorText,
        // Kind 3, Macro and Popup empty and LogSession off, while Colors, Schedule and LastUpdated
        // stay; the result is not Renamed.
        QTest::newRow("separator request, blanks first") << B << " -x" << false << false << yes
            << QByteArray(sep + ";3;;;0;cB;=s;lu") << QStringList{conversionQuestion("B")} << true << false;
        QTest::newRow("conversion refused") << B << "-x" << false << false << no
            << QByteArray() << QStringList{conversionQuestion("B")} << false << false;
        // A node with children is refused with its own warning and no question, even while
        // copying, and nothing changes.
        QTest::newRow("node with children") << "0" << "-x" << false << false << none
            << QByteArray() << QStringList{childrenRefusal("A")} << false << false;
        QTest::newRow("node with children while copying") << "0" << "-x" << false << true << none
            << QByteArray() << QStringList{childrenRefusal("A")} << false << false;
        // The question shows the stored name decoded into text, while Colors keeps its raw byte.
        QTest::newRow("name shown decoded") << "3" << "-" << false << false << yes
            << QByteArray(sep + ";3;;;0;cCaf\xe9;=s;lu") << QStringList{conversionQuestion(QStringLiteral("Caf\u00e9"))} << true << false;
        // A node that is already a separator is still asked before it takes another dash name.
        QTest::newRow("separator to -y asks again") << s1 << "-y" << false << false << yes
            << QByteArray(sep + ";3;;;0;c-s1;=s;lu") << QStringList{conversionQuestion("-s1")} << true << false;
        // While copying or loading, the conversion happens without a question.
        QTest::newRow("copying: no question") << B << "-x" << false << true << none
            << QByteArray(sep + ";3;;;0;cB;=s;lu") << QStringList() << true << false;
        QTest::newRow("loading: no question") << B << "-x" << true << false << none
            << QByteArray(sep + ";3;;;0;cB;=s;lu") << QStringList() << true << false;

        // A separator given a plain name keeps Kind 3, turns LogSession on and gets empty Macro
        // and Popup. At top level its Colors come from VTNewText's fourth argument; deeper down
        // they come from the parent, A's "cA".
        QTest::newRow("top separator to name") << s1 << "Srv" << false << false << none
            << QByteArray("Srv;3;;;1;teraterm-colours;=s;lu") << QStringList() << true << true;
        QTest::newRow("deeper separator to name") << s2 << "Srv" << false << false << none
            << QByteArray("Srv;3;;;1;cA;=s;lu") << QStringList() << true << true;
        // Leaving the separator state still requires a name no sibling has.
        QTest::newRow("separator to sibling's name") << s1 << "B" << false << false << none
            << QByteArray() << QStringList{kUnique} << true << false;

        // While copying, neither sibling clashes nor '&' are checked; loading, by contrast, still
        // checks them.
        QTest::newRow("copying: no validation") << B << "A" << false << true << none
            << QByteArray("A;2;mB;pB;0;cB;=s;lu") << QStringList() << true << true;
        QTest::newRow("copying: ampersand kept") << B << "X&Y" << false << true << none
            << QByteArray("X&Y;2;mB;pB;0;cB;=s;lu") << QStringList() << true << true;
        QTest::newRow("loading still validates") << B << "A" << true << false << none
            << QByteArray() << QStringList{kUnique} << true << false;
        // RootNode is refused silently, with no box and nothing modified.
        QTest::newRow("RootNode untouched") << "" << "X" << false << false << none
            << QByteArray() << QStringList() << false << false;
    }

    void vtNewText()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(bool, loading);
        QFETCH(bool, copying);
        QFETCH(QList<int>, answers);
        QFETCH(QByteArray, record);
        QFETCH(QStringList, boxes);
        QFETCH(bool, modified);
        QFETCH(bool, changeHandled);

        ShapedTable f;
        BuildShape(f.doc.tree(), "A[A1|-s2]|B|-s1|Caf\xe9");
        // Each node gets contents derived from its name, with Kind 3 for separator names and 2
        // otherwise. Each expected record therefore shows which fields a rename kept, cleared or
        // replaced.
        ConnectionTree::forEachBelow(f.doc.RootNode(), [](ConnectionNode *n) {
            rVTNodeData &d = n->data;
            d.Kind = IsSeparatorName(d.Name) ? NodeKindSeparator : NodeKindWithMacro;
            d.Macro = "m" + d.Name;
            d.Popup = "p" + d.Name;
            d.Colors = "c" + d.Name;
            d.Schedule = "=s";
            d.LastUpdated = "lu";
        });
        ConnectionNode *node = NodeAt(f.doc, path);
        const QByteArray before = describe(node->data);
        const QByteArray shapeBefore = ShapeOf(f.doc.RootNode());
        f.doc.LoadingFlag = loading;
        f.doc.CopyInProgressFlag = copying;
        // Answers are queued before the call and used by the prompter's questions in order.
        for (int a : answers)
            f.host.scripted.queue(Prompter::Answer(a));
        // The spy checks that the tree reports the node exactly when its record changes.
        QSignalSpy changed(&f.doc.tree(), &ConnectionTree::nodeChanged);

        // The fourth argument is the colour string a top-level separator takes when renamed into a
        // connection.
        const RenameResult result = VTNewText(f.doc, node, text, "teraterm-colours");

        // An empty expected record means the node must be exactly as before, and then the whole
        // shape too.
        QCOMPARE(describe(node->data), record.isEmpty() ? before : record);
        if (record.isEmpty())
            QCOMPARE(ShapeOf(f.doc.RootNode()), shapeBefore);
        QCOMPARE(changed.isEmpty(), record.isEmpty());
        QCOMPARE(f.host.scripted.texts(), boxes);
        for (const ScriptedPrompter::Box &box : f.host.scripted.boxes()) {
            QCOMPARE(box.kind, Prompter::Kind::Warning);
            const bool question = box.text.endsWith(QStringLiteral("Do you want to continue?"));
            // Questions, recognised by their closing sentence, offer Yes and No; all other boxes
            // offer only OK.
            QCOMPARE(box.buttons, question ? Prompter::Buttons::YesNo : Prompter::Buttons::Ok);
        }
        QCOMPARE(f.doc.tableModified(), modified);
        // The pages show the focused node again whenever the rules ran through; a new name is
        // reported as a change of the node.
        QCOMPARE(result != RenameResult::Refused, modified);
        QCOMPARE(result == RenameResult::Renamed, changeHandled);
    }
};

QTEST_GUILESS_MAIN(TestTreeRules)
#include "tst_treerules.moc"
