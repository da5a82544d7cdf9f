/*
 * Tests the table's edit commands (adding, duplicating and deleting connections, and applying
 * editor edits) on small trees built from shape strings. In a shape, "|" separates siblings and
 * "[...]" holds a node's children; a path such as "0/1" picks the second child of the first
 * top-level node, and "" picks RootNode itself. Each test sets the focus and selection through the
 * fixture, runs one command, then compares the tree's shape text, the record fields and the
 * document flags. Delete tests queue answers on the scripted prompter before the command runs and
 * then read back the questions it asked. Apply tests pass a clock that returns a fixed moment, so
 * the update stamps they expect are exact.
 */
#include "support/ShapedTable.h"
#include "support/TreeShape.h"
#include "table/ColorSet.h"
#include "table/ConnectionTree.h"
#include "table/EditCommands.h"
#include "table/TableDocument.h"
#include "table/TreeRules.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

// Test fixture built on ShapedTable: it owns the document and the focus and selection state that
// the command helpers read.
struct Fixture : ShapedTable
{
    // An empty fixture: no shape, so the nodes carry no colours or log flags from the constructor
    // below.
    Fixture() = default;

    // A tree of the shape whose nodes each carry colours, a log flag and texts of their own,
    // so a test sees which of them a command copies.
    explicit Fixture(const QByteArray &shape) : ShapedTable(shape)
    {
        // Counts nodes in the order forEachBelow visits them, so the log flag alternates: in
        // "A[B]|C", A and C log and B does not.
        int i = 0;
        ConnectionTree::forEachBelow(doc.RootNode(), [&i](ConnectionNode *n) {
            // The colour text embeds the node's name, so a test can tell whose colours a new or
            // copied node received.
            n->data.Colors = "colours of " + n->data.Name;
            n->data.LogSession = (i++ % 2) == 0;
        });
    }

    // Makes the node at the path the only selected one as well as the focused one. An empty path
    // focuses RootNode.
    void focus(const QString &path)
    {
        focused = at(path);
        selected = {focused};
    }
    // Replaces the selection without touching the focus; tests that need both set focused
    // themselves afterwards.
    void select(const QStringList &paths)
    {
        selected.clear();
        for (const QString &p : paths)
            selected.append(at(p));
    }
    // Runs the add command on the focused node. Callers can't choose the default colour text: it
    // is always overwritten with the fixture's own value.
    AddedConnection add(AddMode mode, NewConnectionDefaults defaults = {})
    {
        defaults.teraTermColors = teraTermColors;
        return AddConnection(doc, mode, focused, defaults);
    }
    // The delete command as the window runs it: the questions, then the removal.
    DeletePlan deleteSelected()
    {
        // PlanDelete asks the prompter its questions and returns an empty plan when the user
        // declines or nothing may be removed. DeleteBranches then carries the plan out, so a
        // declined plan leaves the tree as it was.
        const DeletePlan plan = PlanDelete(doc, selection());
        DeleteBranches(doc, plan);
        return plan;
    }
};

// Everything of a record but its name and Level.
QByteArray fieldsOf(const rVTNodeData &d)
{
    // Joins the fields with ';' so that one QCOMPARE checks them all, and a mismatch prints both
    // records side by side.
    return QByteArray::number(d.Kind) + ';' + d.Macro + ';' + d.Popup + ';' + (d.LogSession ? "1" : "0") + ';'
        + d.Colors + ';' + d.Schedule + ';' + d.LastUpdated;
}

// Common ending of the single-connection delete questions; "\r" is the line break used inside the
// message text.
const QString kTail = QStringLiteral(" will be deleted.\rDo you want to continue?");

// The question asked when a single connection that has children would be deleted.
QString branchQuestion(const QString &name)
{
    return QStringLiteral("Connection '") + name + QStringLiteral("' with all descendants \rand associated data") + kTail;
}

// The question asked when a single childless connection that has a macro or a popup would be
// deleted.
QString dataQuestion(const QString &name)
{
    return QStringLiteral("Connection '") + name + QStringLiteral("' with associated data") + kTail;
}

// The question asked when more than one connection, separators not counted, would be deleted.
QString manyQuestion(int n)
{
    return QStringLiteral("Deleting ") + QString::number(n)
        + QStringLiteral(" connections. All descendant connections will be also deleted.\rDo you want to continue?");
}

// The question asked first when the connection with unapplied editor edits is about to be deleted.
QString discardQuestion(const QString &name)
{
    return QStringLiteral("Do you want to discard all data assosiated with '") + name + QStringLiteral("' ?");
}

// Fills every byte of a colour set with its index times ten. The cast to uint8 wraps modulo 256,
// so index 26 gives 4.
ColorSet sampleColors()
{
    ColorSet set;
    for (std::size_t i = 0; i < set.bytes.size(); ++i)
        set.bytes[i] = static_cast<std::uint8_t>(i * 10);
    return set;
}

// The fixed moment the test clocks return, so every expected update stamp can be written out
// literally.
const QDateTime kStamp(QDate(2024, 3, 5), QTime(7, 8, 9));

} // namespace

class TestEditCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the starting shape, the add mode and the focused path, then the resulting
    // shape, the path of the new node, where the focus goes and whether the expanded node is the
    // old focus.
    void addConnection_data()
    {
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<bool>("focusExpanded");
        const int child = int(AddMode::Child);
        const int sibling = int(AddMode::Sibling);
        const int separator = int(AddMode::Separator);
        const QByteArray sep = SeparatorText;
        // Adding a child to a leaf: the new node gets the lowest free "Unnamed connection #n" name
        // and becomes the leaf's only child, while the focus stays on the parent.
        QTest::newRow("child of a leaf") << QByteArray("A") << child << "0"
                                         << QByteArray("A[Unnamed connection #1]") << "0/0" << "0" << true;
        QTest::newRow("child goes first") << QByteArray("A[B|C]") << child << "0"
                                          << QByteArray("A[Unnamed connection #1|B|C]") << "0/0" << "0" << true;
        QTest::newRow("child of RootNode") << QByteArray("A") << child << ""
                                           << QByteArray("Unnamed connection #1|A") << "0" << "" << true;
        // #1 and #3 are taken, so the new name takes the gap, #2, rather than #4.
        QTest::newRow("next free number") << QByteArray("Unnamed connection #1[Unnamed connection #3]") << child << "0"
                                          << QByteArray("Unnamed connection #1[Unnamed connection #2|Unnamed connection #3]")
                                          << "0/0" << "0" << true;
        // A sibling is inserted directly after the focused node, not at the end of the level.
        QTest::newRow("sibling after focus") << QByteArray("A|B") << sibling << "0"
                                             << QByteArray("A|Unnamed connection #1|B") << "1" << "0" << true;
        QTest::newRow("sibling of the last") << QByteArray("A[B|C]") << sibling << "0/1"
                                             << QByteArray("A[B|C|Unnamed connection #1]") << "0/2" << "0/1" << true;
        QTest::newRow("sibling of a separator") << QByteArray(sep + "|A") << sibling << "0"
                                                << QByteArray(sep + "|Unnamed connection #1|A") << "1" << "0" << true;
        // With RootNode focused, a separator is appended at the end of the top level, and the
        // focus moves to it.
        QTest::newRow("separator with RootNode focused") << QByteArray("A|B") << separator << ""
                                                         << QByteArray("A|B|" + sep) << "2" << "2" << false;
        QTest::newRow("separator after focus") << QByteArray("A[B|C]|D") << separator << "0/0"
                                               << QByteArray("A[B|" + sep + "|C]|D") << "0/1" << "0/1" << false;
        // A separator after a node that has children goes beside it as a sibling, never inside the
        // branch.
        QTest::newRow("separator after a branch") << QByteArray("A[B]|D") << separator << "0"
                                                  << QByteArray("A[B]|" + sep + "|D") << "1" << "1" << false;
    }

    void addConnection()
    {
        QFETCH(QByteArray, shape);
        QFETCH(int, mode);
        QFETCH(QString, focus);
        QFETCH(QByteArray, expected);
        QFETCH(QString, added);
        QFETCH(QString, focusAfter);
        QFETCH(bool, focusExpanded);
        // Builds the row's tree and focuses the row's node. The old focus is kept to check what
        // the command asked the view to expand.
        Fixture f(shape);
        f.focus(focus);
        ConnectionNode *focused = f.focused;
        const AddedConnection result = f.add(AddMode(mode));
        ConnectionNode *node = result.added;
        QVERIFY(node);
        // ShapeOf renders the whole tree back into shape text, so a node in the wrong place or
        // with the wrong name fails here.
        QCOMPARE(ShapeOf(f.doc.RootNode()), expected);
        QCOMPARE(node, f.at(added));
        // The view focuses and selects this node alone.
        QCOMPARE(result.focus, f.at(focusAfter));
        // For a child or a sibling the view is asked to expand the old focus; for a separator it
        // is asked to expand something else.
        QCOMPARE(result.expand == focused, focusExpanded);
        // A new node's Level is always one more than its parent's, and its Kind and texts start
        // out empty.
        QCOMPARE(node->data.Level, node->parent()->data.Level + 1);
        QCOMPARE(node->data.Kind, 0);
        QVERIFY(node->data.Macro.isEmpty() && node->data.Popup.isEmpty());
        QVERIFY(node->data.Schedule.isEmpty() && node->data.LastUpdated.isEmpty());
        QVERIFY(f.doc.tableModified());
    }

    void separatorRecord()
    {
        Fixture f("A[B]");
        f.focus("0/0");
        // Logging is requested in the defaults, but a separator still gets no log flag, and its
        // colours are the fixture's default colour text rather than scheme 0.
        ConnectionNode *node = f.add(AddMode::Separator, {0, true, {}}).added;
        QCOMPARE(node->data.Name, SeparatorText);
        QCOMPARE(node->data.Colors, f.teraTermColors);
        QCOMPARE(node->data.LogSession, false);
        QCOMPARE(node->data.Kind, 0);
        // Level 2, because the separator is placed after B inside A.
        QCOMPARE(node->data.Level, 2);
    }

    // Below RootNode the options decide; deeper the parent does, whatever the options say.
    void newConnectionDefaults_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("colorsIndex");
        QTest::addColumn<int>("logging");   // -1 neither button set
        // A logging value of 1 or 0 sets one of the two log buttons; -1 leaves both unset, which
        // gives no logging.
        QTest::addColumn<QByteArray>("colors");
        QTest::addColumn<bool>("logSession");
        const int child = int(AddMode::Child);
        const int sibling = int(AddMode::Sibling);
        // One row per colour scheme index: a top-level child takes that scheme's text and logs.
        for (int i = 0; i < ColorSchemeCount; ++i)
            QTest::addRow("scheme %d", i) << child << "" << i << 1 << QByteArray(ColorSchemes[i].text) << true;
        // Index 7 takes the fixture's default colour text, set to "ini" in the test, instead of a
        // scheme.
        QTest::newRow("from TeraTerm.ini file") << child << "" << 7 << 0 << QByteArray("ini") << false;
        // An index of -1 or one beyond the list falls back to scheme 0.
        QTest::newRow("unset list") << child << "" << -1 << 1 << QByteArray(ColorSchemes[0].text) << true;
        QTest::newRow("beyond the list") << sibling << "0" << 8 << 1 << QByteArray(ColorSchemes[0].text) << true;
        QTest::newRow("neither log button") << child << "" << 2 << -1 << QByteArray(ColorSchemes[2].text) << false;
        QTest::newRow("sibling at top level") << sibling << "1" << 4 << 1 << QByteArray(ColorSchemes[4].text) << true;
        // A (index 0) logs, B (index 1) does not: see the fixture.
        QTest::newRow("child copies its parent") << child << "0" << 3 << 0 << QByteArray("colours of A") << true;
        QTest::newRow("child of a non-logging parent") << child << "0/0" << 3 << 1 << QByteArray("colours of B") << false;
        // Focus on B makes the new sibling a child of A, so it copies A's colours and logging even
        // though the row asks for no logging and index 7.
        QTest::newRow("deeper sibling copies the parent") << sibling << "0/0" << 7 << 0 << QByteArray("colours of A") << true;
    }

    void newConnectionDefaults()
    {
        QFETCH(int, mode);
        QFETCH(QString, focus);
        QFETCH(int, colorsIndex);
        QFETCH(int, logging);
        QFETCH(QByteArray, colors);
        QFETCH(bool, logSession);
        // In this shape A logs and B does not, per the fixture's alternating flag; C is the
        // top-level sibling used for the top-level cases.
        Fixture f("A[B]|C");
        f.teraTermColors = "ini";
        f.focus(focus);
        // The logging member stays unset unless the row gives 0 or 1.
        NewConnectionDefaults defaults{colorsIndex, {}, {}};
        if (logging >= 0)
            defaults.logging = logging == 1;
        ConnectionNode *node = f.add(AddMode(mode), defaults).added;
        QVERIFY(node);
        QCOMPARE(node->data.Colors, colors);
        QCOMPARE(node->data.LogSession, logSession);
    }

    // Whatever the command state allowed, these are no place for the new node.
    void addRefused_data()
    {
        QTest::addColumn<int>("mode");
        // Without a focused node every add mode must refuse.
        QTest::addColumn<QString>("focus");   // "-" for no focused node
        // Covers each mode value from 0 to 3 with no focused node.
        for (int m = 0; m < 4; ++m)
            QTest::addRow("mode %d without focus", m) << m << "-";
        // Path "1" is the separator and path "2" is "-x"; neither may receive a child.
        QTest::newRow("child of a separator") << int(AddMode::Child) << "1";
        QTest::newRow("child of a dash name") << int(AddMode::Child) << "2";
        QTest::newRow("sibling of RootNode") << int(AddMode::Sibling) << "";
        QTest::newRow("duplicate of RootNode") << int(AddMode::Duplicate) << "";
    }

    void addRefused()
    {
        QFETCH(int, mode);
        QFETCH(QString, focus);
        // The tree holds a plain connection, a separator and a name that starts with a dash.
        Fixture f("A|" + SeparatorText + "|-x");
        if (focus != QLatin1String("-"))
            f.focus(focus);
        const AddedConnection result = f.add(AddMode(mode));
        // A refused add returns no node, leaves the shape and the modified flag untouched, and
        // leaves CopyInProgressFlag cleared.
        QVERIFY(!result.added);
        QCOMPARE(ShapeOf(f.doc.RootNode()), "A|" + SeparatorText + "|-x");
        // The view is asked for nothing.
        QVERIFY(!result.focus && !result.expand);
        QVERIFY(!f.doc.tableModified());
        QVERIFY(!f.doc.CopyInProgressFlag);
    }

    void duplicateNames()
    {
        // N has a branch, so the copy is checked for its whole subtree and not just the top node.
        Fixture f("X|N[a|b[c]]|Z");
        f.focus("1");
        ConnectionNode *n = f.focused;
        const AddedConnection first = f.add(AddMode::Duplicate);
        ConnectionNode *copy = first.added;
        // The copy is placed directly after the original, with "Copy of " added to its name. The
        // view is asked to focus the copy and expand its parent, RootNode.
        QCOMPARE(ShapeOf(f.doc.RootNode()), QByteArray("X|N[a|b[c]]|Copy of N[a|b[c]]|Z"));
        QCOMPARE(first.focus, copy);
        QCOMPARE(first.expand, f.doc.RootNode());
        QVERIFY(!f.doc.CopyInProgressFlag);
        QVERIFY(f.doc.tableModified());

        // Refocusing path "1" must find the same N, since the copy was placed after it.
        f.focus("1");
        QCOMPARE(f.focused, n);
        f.add(AddMode::Duplicate);
        // "Copy of N" is taken, so the second copy is named "Copy (2) of N" and also goes directly
        // after N, ahead of the first copy.
        QCOMPARE(ShapeOf(f.doc.RootNode()), QByteArray("X|N[a|b[c]]|Copy (2) of N[a|b[c]]|Copy of N[a|b[c]]|Z"));

        // Path "3" is "Copy of N"; its copy prefixes the whole name once more.
        f.focus("3");
        f.add(AddMode::Duplicate);
        QCOMPARE(ShapeOf(f.doc.RootNode()),
                 QByteArray("X|N[a|b[c]]|Copy (2) of N[a|b[c]]|Copy of N[a|b[c]]|Copy of Copy of N[a|b[c]]|Z"));
        // X and Z at level 1, plus four subtrees of "1 2 2 3" (N at 1, a and b at 2, c at 3), make
        // eighteen levels in pre-order.
        QCOMPARE(LevelsOf(f.doc.RootNode()), QByteArray("1 1 2 2 3 1 2 2 3 1 2 2 3 1 2 2 3 1"));
    }

    // The copy takes the first copy name no sibling holds. Siblings that held no clash before
    // it came (settled) are not counted again; the clashes a copy brings inside its branch
    // are settled in the copy and in the original alike, and siblings not yet settled get
    // settled with the copy.
    void duplicateNamesTheCopy_data()
    {
        QTest::addColumn<QByteArray>("shape");
        // When true, the duplicate siblings are renamed before the copy is made.
        QTest::addColumn<bool>("settled");
        // A node of the branch copied renamed, unchecked, to its sibling's name: "" for none.
        QTest::addColumn<QString>("clashInside");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QByteArray>("after");
        const QByteArray s = SeparatorText;
        for (const bool settled : {true, false}) {
            const char *how = settled ? "settled" : "unsettled";
            // "Copy of X" and "Copy (3) of X" are taken, so the new copy takes the free "Copy (2)
            // of X" and is placed right after X.
            QTest::addRow("copy names taken, %s", how)
                << QByteArray("X|Copy of X|Copy (3) of X") << settled << QString() << "0"
                << QByteArray("X|Copy (2) of X|Copy of X|Copy (3) of X");
            // "Copy of Copy of N" does not block "Copy of N", so the copy takes that plain first
            // name.
            QTest::addRow("a copy's copy is another name, %s", how)
                << QByteArray("N|Copy of Copy of N") << settled << QString() << "0"
                << QByteArray("N|Copy of N|Copy of Copy of N");
            // After b is renamed to "a", the copy of X renames the second "a" to "Copy of a", in
            // both the original branch and the copy.
            QTest::addRow("a clash inside the branch, %s", how)
                << QByteArray("X[a|b]|Y") << settled << QStringLiteral("0/1") << "0"
                << QByteArray("X[a|Copy of a]|Copy of X[a|Copy of a]|Y");
            // The old-style "-old style" separator and its copy both come out as the standard
            // separator text.
            QTest::addRow("a separator, %s", how)
                << QByteArray("A|-old style|B") << settled << QString() << "1" << QByteArray("A|" + s + "|" + s + "|B");
        }
        // The two A siblings clash before anything is settled; duplicating X renames the later A
        // to "Copy of A" as well.
        QTest::newRow("siblings not settled yet") << QByteArray("A|X|A") << false << QString() << "1"
                                                  << QByteArray("A|X|Copy of X|Copy of A");
    }
    void duplicateNamesTheCopy()
    {
        QFETCH(QByteArray, shape);
        QFETCH(bool, settled);
        QFETCH(QString, clashInside);
        QFETCH(QString, focus);
        QFETCH(QByteArray, after);
        Fixture f(shape);
        if (settled)
            RenameDuplicateSiblings(f.doc, f.doc.tree().invisibleRoot());
        if (!clashInside.isEmpty()) {
            ConnectionNode *n = f.at(clashInside);
            // Gives the node its previous sibling's name directly, bypassing the checks, and
            // reports the change so the tree knows of it.
            n->data.Name = n->prevSibling()->data.Name;
            f.doc.tree().notifyChanged(n);
        }
        f.focus(focus);
        ConnectionNode *copy = f.add(AddMode::Duplicate).added;
        QVERIFY(copy);
        QCOMPARE(ShapeOf(f.doc.RootNode()), after);
        // After the copy, no two children of RootNode share a name.
        QVERIFY(!ChildrenNamesClash(f.doc.RootNode()));
        // What the next command sees: nothing left to rename below RootNode.
        QCOMPARE(RenameDuplicateSiblings(f.doc, f.doc.RootNode()), 0);
        QCOMPARE(ShapeOf(f.doc.RootNode()), after);
    }

    // Apart from its name and Level, the copy keeps every field, Kind included.
    void duplicateKeepsFields()
    {
        // N, with its child m, sits under A, so the copy lands at Level 2 and its child at Level
        // 3.
        Fixture f("A[N[m]]");
        ConnectionNode *n = f.at("0/0");
        n->data.Kind = NodeKindWithMacro;
        // The texts are stored already encoded; the copy must keep the stored bytes exactly.
        n->data.Macro = "connect+%27host%27";
        n->data.Popup = "note";
        n->data.Schedule = "=* * * * *";
        n->data.LastUpdated = "Tuesday, 05-Mar-2024 07:08:09";
        // The child's Kind differs from its parent's, so a copy that took the parent's Kind for
        // every node would fail.
        f.at("0/0/0")->data.Kind = NodeKindEmptyMacro;
        f.focus("0/0");
        ConnectionNode *copy = f.add(AddMode::Duplicate).added;
        QCOMPARE(copy->data.Name, QByteArray("Copy of N"));
        // Every field except the name and Level matches the original, including the log flag and
        // colours that the fixture set.
        QCOMPARE(fieldsOf(copy->data), fieldsOf(n->data));
        QCOMPARE(copy->data.Level, 2);
        QCOMPARE(copy->child(0)->data.Name, QByteArray("m"));
        QCOMPARE(fieldsOf(copy->child(0)->data), fieldsOf(f.at("0/0/0")->data));
        QCOMPARE(copy->child(0)->data.Level, 3);
    }

    void duplicateSeparator()
    {
        // An old-style separator: a name that starts with a dash.
        Fixture f("A|-old style|B");
        f.focus("1");
        const AddedConnection result = f.add(AddMode::Duplicate);
        ConnectionNode *copy = result.added;
        // Duplicating renames both the original and the copy to the standard separator text; the
        // copy follows the original and takes the focus.
        QCOMPARE(ShapeOf(f.doc.RootNode()), QByteArray("A|" + SeparatorText + "|" + SeparatorText + "|B"));
        QCOMPARE(result.focus, copy);
        QCOMPARE(copy, f.at("2"));
    }

    void deleteQuestion_data()
    {
        // Texts: paths of nodes given a macro (m) or a popup (p).
        QTest::addColumn<QStringList>("texts");
        // Each row lists paths of nodes given texts, the selected paths, the one queued answer,
        // the question expected (if any), whether it comes in a confirmation box, and the shape
        // afterwards.
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");   // empty: none asked
        QTest::addColumn<bool>("confirmation");
        QTest::addColumn<QByteArray>("after");
        const int yes = Prompter::Yes;
        const int no = Prompter::No;
        const QByteArray s = SeparatorText;
        // The tree as it looks when nothing was deleted. Paths: 0 A, 0/0 B, 0/0/0 C, 0/1
        // separator, 1 E, 2 separator, 3 G, 4 a separator holding F.
        const QByteArray all = "A[B[C]|" + s + "]|E|" + s + "|G|" + s + "[F]";
        // A childless connection with no macro or popup, and separators, are deleted without any
        // question.
        QTest::newRow("empty leaf") << QStringList() << QStringList{"1"} << yes << QString() << false
                                    << QByteArray("A[B[C]|" + s + "]|" + s + "|G|" + s + "[F]");
        QTest::newRow("separators only") << QStringList() << QStringList{"0/1", "2"} << yes << QString() << false
                                         << QByteArray("A[B[C]]|E|G|" + s + "[F]");
        // A macro or a popup alone brings the data question; answering No keeps the tree whole.
        QTest::newRow("popup only, yes") << QStringList{"p:1"} << QStringList{"1"} << yes << dataQuestion("E") << false
                                         << QByteArray("A[B[C]|" + s + "]|" + s + "|G|" + s + "[F]");
        QTest::newRow("macro only, no") << QStringList{"m:1"} << QStringList{"1"} << no << dataQuestion("E") << false
                                        << all;
        QTest::newRow("with children, yes") << QStringList() << QStringList{"0"} << yes << branchQuestion("A") << false
                                            << QByteArray("E|" + s + "|G|" + s + "[F]");
        QTest::newRow("with children, no") << QStringList() << QStringList{"0/0"} << no << branchQuestion("B") << false
                                           << all;
        // Two connections bring the count question in a confirmation box instead of a warning.
        QTest::newRow("two connections") << QStringList() << QStringList{"1", "3"} << yes << manyQuestion(2) << true
                                         << QByteArray("A[B[C]|" + s + "]|" + s + "|" + s + "[F]");
        QTest::newRow("two connections, no") << QStringList() << QStringList{"1", "3"} << no << manyQuestion(2) << true
                                             << all;
        // Four nodes are selected, but only E and G count, so the question says 2.
        QTest::newRow("separators not counted") << QStringList() << QStringList{"1", "2", "0/1", "3"} << yes
                                                << manyQuestion(2) << true << QByteArray("A[B[C]]|" + s + "[F]");
        // The last one counted in tree order is the one described.
        QTest::newRow("one connection among separators") << QStringList{"m:0/0/0"} << QStringList{"2", "0/0/0"} << no
                                                         << dataQuestion("C") << false << all;
        // C lies inside A, yet both count, so the question says 2 although only A's branch is
        // removed.
        QTest::newRow("parent and child selected") << QStringList() << QStringList{"0/0/0", "0"} << yes
                                                   << manyQuestion(2) << true << QByteArray("E|" + s + "|G|" + s + "[F]");
        // A separator that holds a branch does not take it away unasked.
        QTest::newRow("separator with children") << QStringList() << QStringList{"4"} << no << branchQuestion(s)
                                                 << false << all;
    }

    void deleteQuestion()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, selected);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, confirmation);
        QFETCH(QByteArray, after);
        const QByteArray s = SeparatorText;
        // The same tree as the rows' "all" shape.
        Fixture f("A[B[C]|" + s + "]|E|" + s + "|G|" + s + "[F]");
        // Each entry is "m:" or "p:" followed by a path; mid(2) strips that prefix and leaves the
        // path.
        for (const QString &t : texts) {
            ConnectionNode *n = f.at(t.mid(2));
            (t.startsWith(QLatin1Char('m')) ? n->data.Macro : n->data.Popup) = "x";
        }
        f.select(selected);
        // The focus is the first selected node, so it is always inside the selection.
        f.focused = f.selected.first();
        // Only one answer is queued, so a second question would find no answer waiting.
        f.host.scripted.queue(Prompter::Answer(answer));
        const bool deleted = !f.deleteSelected().isEmpty();
        QCOMPARE(f.host.scripted.texts(), question.isEmpty() ? QStringList() : QStringList{question});
        if (!question.isEmpty()) {
            const ScriptedPrompter::Box box = f.host.scripted.boxes().first();
            // More than one counted connection gives a confirmation box; a single one gives a
            // warning. Both offer Yes and No.
            QCOMPARE(box.kind, confirmation ? Prompter::Kind::Confirmation : Prompter::Kind::Warning);
            QCOMPARE(box.buttons, Prompter::Buttons::YesNo);
        }
        QCOMPARE(ShapeOf(f.doc.RootNode()), after);
        // Deletion happens on Yes, or when nothing had to be asked; the table counts as modified
        // exactly when it did.
        QCOMPARE(deleted, answer == Prompter::Yes || question.isEmpty());
        QCOMPARE(f.doc.tableModified(), deleted);
    }

    // The focus goes to the old focus's parent, or the nearest ancestor that is left.
    void deleteFocus_data()
    {
        // Each row gives the selected paths and the focused path, plus the name of the node
        // expected to take the focus; an empty name means RootNode.
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QByteArray>("focusName");
        // Tree: 0 A, 0/0 B, 0/0/0 C, 0/0/0/0 D, 1 E.
        QTest::newRow("parent of the focus") << QStringList{"0/0/0"} << "0/0/0" << QByteArray("B");
        QTest::newRow("top level goes to RootNode") << QStringList{"1"} << "1" << QByteArray();
        // D's parent C goes with B, so the focus climbs to A, B's parent.
        QTest::newRow("parent deleted too") << QStringList{"0/0", "0/0/0/0"} << "0/0/0/0" << QByteArray("A");
        QTest::newRow("grandparent deleted too") << QStringList{"0", "0/0/0"} << "0/0/0" << QByteArray();
        // The focus, B, is not deleted, yet the survivor is still its parent A.
        QTest::newRow("focus outside the selection") << QStringList{"1"} << "0/0" << QByteArray("A");
    }

    void deleteFocus()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, focus);
        QFETCH(QByteArray, focusName);
        Fixture f("A[B[C[D]]]|E");
        f.select(selected);
        f.focused = f.at(focus);
        // The editors hold the focused node, so the test can check whether the delete drops it.
        f.doc.CurrentNode = f.at(focus);
        // True when the focused node is one of the selected branches or lies inside one.
        const bool currentGoes = IsInsideAnyPath(f, selected, focus);
        f.host.scripted.queue(Prompter::Yes);
        // The survivor takes the focus and the selection alone.
        const DeletePlan plan = f.deleteSelected();
        QVERIFY(!plan.isEmpty());
        QVERIFY(plan.survivor);
        QCOMPARE(plan.survivor->data.Name, focusName);
        // A negative absoluteIndex would mean the survivor is no longer in the tree.
        QCOMPARE(f.doc.tree().absoluteIndex(plan.survivor) >= 0, true);
        // CurrentNode is cleared only when its node went with the deleted branches.
        QCOMPARE(f.doc.CurrentNode == nullptr, currentGoes);
    }

    void deleteRefused_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("nothing selected") << QStringList();
        // A selection that includes RootNode refuses the whole delete, even though "0" alone could
        // be removed.
        QTest::newRow("RootNode selected") << QStringList{"", "0"};
    }

    void deleteRefused()
    {
        QFETCH(QStringList, selected);
        Fixture f("A|B");
        f.select(selected);
        f.focused = f.at("0");
        // A refused delete returns an empty plan, shows no box and leaves the table unmodified.
        QVERIFY(f.deleteSelected().isEmpty());
        QCOMPARE(ShapeOf(f.doc.RootNode()), QByteArray("A|B"));
        QVERIFY(f.host.scripted.boxes().isEmpty());
        QVERIFY(!f.doc.tableModified());
    }

    // Unapplied edits: the discard question first; the usual question as well when more than
    // the edited connection would go.
    void deleteWithUnappliedEdits_data()
    {
        // Each row gives the selected paths, the queued answers in order, the questions expected
        // in order, and the shape afterwards.
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QByteArray>("after");
        const int yes = Prompter::Yes;
        const int no = Prompter::No;
        // E alone: only the discard question, which replaces the macro question E would otherwise
        // bring.
        QTest::newRow("alone, yes") << QStringList{"1"} << QList<int>{yes} << QStringList{discardQuestion("E")}
                                    << QByteArray("A[B]|G");
        QTest::newRow("alone, no") << QStringList{"1"} << QList<int>{no} << QStringList{discardQuestion("E")}
                                   << QByteArray("A[B]|E|G");
        // A has a child, so the branch question follows a Yes to the discard question.
        QTest::newRow("with children") << QStringList{"0"} << QList<int>{yes, yes}
                                       << QStringList{discardQuestion("A"), branchQuestion("A")} << QByteArray("E|G");
        QTest::newRow("with children, second no") << QStringList{"0"} << QList<int>{yes, no}
                                                  << QStringList{discardQuestion("A"), branchQuestion("A")}
                                                  << QByteArray("A[B]|E|G");
        // E and G together: the count question follows the discard question.
        QTest::newRow("more selected") << QStringList{"1", "2"} << QList<int>{yes, yes}
                                       << QStringList{discardQuestion("E"), manyQuestion(2)} << QByteArray("A[B]");
        QTest::newRow("more selected, second no") << QStringList{"1", "2"} << QList<int>{yes, no}
                                                  << QStringList{discardQuestion("E"), manyQuestion(2)}
                                                  << QByteArray("A[B]|E|G");
    }

    void deleteWithUnappliedEdits()
    {
        QFETCH(QStringList, selected);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QByteArray, after);
        Fixture f("A[B]|E|G");
        // Gives E a macro, so the rows show that the discard question replaces the data question.
        f.at("1")->data.Macro = "text";   // would ask on its own; the discard question covers it
        f.select(selected);
        f.focused = f.selected.first();
        // The unapplied edits belong to the first selected node, the one the editors hold.
        f.doc.CurrentNode = f.focused;
        f.doc.SetNodeModified(true);
        for (int a : answers)
            f.host.scripted.queue(Prompter::Answer(a));
        const bool deleted = !f.deleteSelected().isEmpty();
        QCOMPARE(f.host.scripted.texts(), questions);
        // The discard question always comes in a warning box, even when a confirmation follows.
        QCOMPARE(f.host.scripted.boxes().first().kind, Prompter::Kind::Warning);
        QCOMPARE(ShapeOf(f.doc.RootNode()), after);
        // The edits are dropped only when the connection goes.
        QCOMPARE(f.doc.IsNodeModified(), !deleted);
        QCOMPARE(f.doc.tableModified(), deleted);
    }

    void apply_data()
    {
        QTest::addColumn<QByteArray>("macro");
        QTest::addColumn<QByteArray>("popup");
        QTest::addColumn<QByteArray>("schedule");
        QTest::addColumn<bool>("log");
        QTest::addColumn<QByteArray>("storedMacro");
        QTest::addColumn<QByteArray>("storedPopup");
        QTest::addColumn<int>("kind");
        // Leading and trailing whitespace, including CR, LF and tab, is trimmed; each inner blank
        // becomes '+'; a macro that is left non-empty gives Kind 2.
        QTest::newRow("trimmed, blank as plus") << QByteArray(" a b\r\n") << QByteArray("\tnote here \r\n")
                                                << QByteArray("=5 * * * 1") << true << QByteArray("a+b")
                                                << QByteArray("note+here") << 2;
        // Inner line breaks and punctuation are percent-encoded with upper-case hex, e.g. the
        // quote as %27 and CR LF as %0D%0A; blanks still become '+'.
        QTest::newRow("line breaks inside") << QByteArray("connect 'x'\r\nwait '$'") << QByteArray("a\r\nb")
                                            << QByteArray() << false
                                            << QByteArray("connect+%27x%27%0D%0Await+%27%24%27")
                                            << QByteArray("a%0D%0Ab") << 2;
        // A macro that is only whitespace is stored empty and gives Kind 1, even though a popup is
        // present.
        QTest::newRow("blank macro") << QByteArray(" \r\n\t ") << QByteArray("only a popup") << QByteArray() << false
                                     << QByteArray() << QByteArray("only+a+popup") << 1;
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray("=* * * * *") << true << QByteArray()
                               << QByteArray() << 1;
        // Each byte above 127 is encoded on its own, so a two-byte UTF-8 character becomes two %XX
        // groups.
        QTest::newRow("bytes above 127") << QByteArray("caf\xc3\xa9") << QByteArray("\xe9") << QByteArray() << false
                                         << QByteArray("caf%C3%A9") << QByteArray("%E9") << 2;
    }

    void apply()
    {
        QFETCH(QByteArray, macro);
        QFETCH(QByteArray, popup);
        QFETCH(QByteArray, schedule);
        QFETCH(bool, log);
        QFETCH(QByteArray, storedMacro);
        QFETCH(QByteArray, storedPopup);
        QFETCH(int, kind);
        Fixture f("A[B]");
        ConnectionNode *b = f.at("0/0");
        // The schedule and log flag start out different from every row's input, so the checks
        // prove that apply overwrote them.
        b->data.Schedule = "=1 1 1 1 1";
        b->data.LogSession = !log;
        f.focus("0/0");
        f.doc.CurrentNode = b;
        f.doc.SetNodeModified(true);
        const QByteArray name = b->data.Name;
        // Counts nodeChanged signals from the tree during the apply.
        QSignalSpy changes(&f.doc.tree(), &ConnectionTree::nodeChanged);
        // Whatever the user's locale, the stamp has English names.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The edit fields come in the order macro, popup, schedule, colours, log flag; the lambda
        // serves as the clock.
        const bool applied = ApplyNodeEdits(f.doc, {macro, popup, schedule, sampleColors(), log}, [] { return kStamp; });
        QLocale::setDefault(saved);
        QVERIFY(applied);
        QCOMPARE(b->data.Macro, storedMacro);
        QCOMPARE(b->data.Popup, storedPopup);
        // The schedule is stored exactly as given, untrimmed, and may be empty.
        QCOMPARE(b->data.Schedule, schedule);
        QCOMPARE(b->data.LogSession, log);
        QCOMPARE(b->data.Kind, kind);
        QCOMPARE(b->data.Colors, FormatColorSet(sampleColors()));
        QCOMPARE(b->data.LastUpdated, QByteArray("Tuesday, 05-Mar-2024 07:08:09"));
        // The name and Level are never touched by apply.
        QCOMPARE(b->data.Name, name);
        QCOMPARE(b->data.Level, 2);
        // Applying clears the unapplied-edit flag and marks the table as modified.
        QVERIFY(!f.doc.IsNodeModified());
        QVERIFY(f.doc.tableModified());
        // Reported as changed: the tree and whatever shows the node's stored colours follow.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().value<ConnectionNode *>(), b);
    }

    // Twice within one second: the same stamp; a second later, the next one.
    void applyTwiceInOneSecond()
    {
        Fixture f("A");
        f.focus("0");
        ConnectionNode *a = f.at("0");
        f.doc.CurrentNode = a;
        // The same fixed clock for both calls, so both fall within the same second.
        const Clock clock = [] { return kStamp; };
        ApplyNodeEdits(f.doc, {"x", {}, {}, {}, false}, clock);
        ApplyNodeEdits(f.doc, {"y", {}, {}, {}, false}, clock);
        QCOMPARE(a->data.LastUpdated, QByteArray("Tuesday, 05-Mar-2024 07:08:09"));
        // One second later, the stamp moves on to the next second.
        ApplyNodeEdits(f.doc, {"z", {}, {}, {}, false}, [] { return kStamp.addSecs(1); });
        QCOMPARE(a->data.LastUpdated, QByteArray("Tuesday, 05-Mar-2024 07:08:10"));
    }

    void applyStampFormat_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QByteArray>("stamp");
        // The stamp reads: English weekday, a comma, two-digit day, English month abbreviation,
        // four-digit year, then a 24-hour time.
        QTest::newRow("afternoon") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58))
                                   << QByteArray("Sunday, 31-Dec-2023 23:59:58");
        // Midnight is written 00:00:00, and the day keeps its leading zero.
        QTest::newRow("midnight") << QDateTime(QDate(2025, 9, 1), QTime(0, 0, 0)) << QByteArray("Monday, 01-Sep-2025 00:00:00");
    }

    void applyStampFormat()
    {
        QFETCH(QDateTime, when);
        QFETCH(QByteArray, stamp);
        // Tests the formatting alone, with no document involved.
        QCOMPARE(FormatLastUpdated(when), stamp);
    }

    // Apply writes into the node the editors hold, even when the focus is elsewhere.
    void applyWritesCurrentNode()
    {
        Fixture f("A|B");
        // The focus is on B while the editors hold A.
        f.focus("1");
        f.doc.CurrentNode = f.at("0");
        QVERIFY(ApplyNodeEdits(f.doc, {"m", {}, {}, {}, false}, [] { return kStamp; }));
        QCOMPARE(f.at("0")->data.Macro, QByteArray("m"));
        // B is left as it was; only CurrentNode receives the edits.
        QVERIFY(f.at("1")->data.Macro.isEmpty());
    }

    // The fixture never assigns CurrentNode here, so apply has no target.
    void applyWithoutCurrentNode()
    {
        Fixture f("A");
        f.focus("0");
        f.doc.SetNodeModified(true);
        // Without a target apply returns false; nothing is stored, and both flags keep their
        // values.
        QVERIFY(!ApplyNodeEdits(f.doc, {"m", {}, {}, {}, false}, [] { return kStamp; }));
        QVERIFY(f.at("0")->data.Macro.isEmpty());
        QVERIFY(f.doc.IsNodeModified());
        QVERIFY(!f.doc.tableModified());
    }

    // A pending cut or copy of the applied node is cancelled for the whole tree; one of other
    // nodes stays.
    void applyCancelsCutCopyMark_data()
    {
        QTest::addColumn<bool>("currentMarked");
        QTest::newRow("current node marked") << true;
        QTest::newRow("other node marked") << false;
    }

    void applyCancelsCutCopyMark()
    {
        QFETCH(bool, currentMarked);
        Fixture f("A|B");
        f.doc.CurrentNode = f.at("0");
        // The second argument is the same in both branches, so only the set of marked nodes
        // differs between the rows.
        if (currentMarked)
            f.doc.markCutOrCopy({f.at("0"), f.at("1")}, false);
        else
            f.doc.markCutOrCopy({f.at("1")}, false);
        // The spy is created after marking, so it sees only the signals that apply emits.
        QSignalSpy markChanges(&f.doc, &TableDocument::cutCopyMarkChanged);
        ApplyNodeEdits(f.doc, {}, [] { return kStamp; });
        // Applying the marked node cancels the whole mark, B included, with one signal; a mark on
        // B alone stays, with no signal.
        QCOMPARE(markChanges.count(), currentMarked ? 1 : 0);
        QCOMPARE(f.doc.hasCutCopyMark(f.at("1")), !currentMarked);
    }

private:
    // True when the node at the path is one of the selected nodes or lies inside one of their
    // branches.
    static bool IsInsideAnyPath(const Fixture &f, const QStringList &selected, const QString &path)
    {
        const ConnectionNode *node = f.at(path);
        for (const QString &s : selected) {
            const ConnectionNode *n = f.at(s);
            if (n == node || n->isAncestorOf(node))
                return true;
        }
        return false;
    }
};

// Runs the tests without a GUI application; the moc include is needed because a Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
