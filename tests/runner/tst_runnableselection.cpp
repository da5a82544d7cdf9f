/*
 * Checks that a RunnableSelection's kept answer, to whether a selection holds a macro that can
 * run, always matches SelectionHasRunnableMacros worked out afresh from the selection's nodes. The
 * Table fixture builds a small tree under RootNode. Each data row is a script of steps that the
 * test replays: it changes the selection or edits a node, and asks after every step. So a kept
 * answer that misses a node edit announced through notifyChanged, or a new or narrowed selection,
 * shows up as a mismatch named after the step.
 */
#include "runner/MacroRunner.h"
#include "runner/RunnableSelection.h"
#include "support/NodeRecords.h"
#include "table/ConnectionTree.h"
#include "table/TreeSelection.h"

#include <QTest>

namespace {

// Below RootNode: "a" and "c" with macros, "empty" without one.
struct Table
{
    ConnectionTree tree;
    // Members initialise in declaration order, and withMacro adds under root, so root must stay
    // declared before a, c and empty or they would be added under a root not yet set.
    ConnectionNode *root = tree.addChild(nullptr, NamedRecord("root"));
    ConnectionNode *a = withMacro("a", "connect 'a'");
    ConnectionNode *c = withMacro("c", "connect 'c'");
    // An empty macro makes this the node without one.
    ConnectionNode *empty = withMacro("empty", "");

    ConnectionNode *withMacro(const QByteArray &name, const QByteArray &macro)
    {
        rVTNodeData d = NamedRecord(name);
        d.Macro = macro;
        return tree.addChild(root, d);
    }

    ConnectionNode *named(const QString &name) const
    {
        // Any name other than root, a or c falls to empty, so a mistyped step acts on empty.
        return name == QLatin1String("root") ? root : name == QLatin1String("a") ? a : name == QLatin1String("c") ? c : empty;
    }
};

} // namespace

class TestRunnableSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Steps a window's refreshes take, each followed by the question: the kept answer is
    // always the one the selection's nodes give now.
    void answersAsTheNodesDo_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("asked again")
            << QStringList{QStringLiteral("select a c"), QStringLiteral("ask"), QStringLiteral("ask")};
        QTest::newRow("a selected macro emptied")
            << QStringList{QStringLiteral("select a c"), QStringLiteral("empty a")};
        QTest::newRow("a selected node made a separator")
            << QStringList{QStringLiteral("select root a c"), QStringLiteral("separator c")};
        QTest::newRow("a macro given to the one without")
            << QStringList{QStringLiteral("select a empty"), QStringLiteral("fill empty")};
        QTest::newRow("the node without a macro left out")
            << QStringList{QStringLiteral("select a c empty"), QStringLiteral("leave out empty")};
        QTest::newRow("RootNode, then a connection left out")
            << QStringList{QStringLiteral("select root a c"), QStringLiteral("leave out root"), QStringLiteral("leave out c")};
        QTest::newRow("another selection of fewer nodes")
            << QStringList{QStringLiteral("select a empty"), QStringLiteral("select a")};
        QTest::newRow("another selection of more nodes")
            << QStringList{QStringLiteral("select a"), QStringLiteral("select a empty")};
    }

    void answersAsTheNodesDo()
    {
        QFETCH(QStringList, steps);
        Table t;
        RunnableSelection kept;
        TreeSelection selection;
        for (const QString &step : std::as_const(steps)) {
            // The verb is the first word and the arguments the rest; for "leave out empty" the
            // verb is "leave" and the arguments are "out empty", hence the startsWith test and
            // args.last() below.
            const QString verb = step.section(u' ', 0, 0);
            const QStringList args = step.section(u' ', 1).split(u' ', Qt::SkipEmptyParts);
            if (verb == QLatin1String("select")) {
                QList<ConnectionNode *> nodes;
                for (const QString &name : args)
                    nodes << t.named(name);
                // The first listed node becomes the selection's current node; "select root a c"
                // makes root current.
                selection = TreeSelection(nodes.first(), nodes, &t.tree);
            } else if (step.startsWith(QLatin1String("leave out "))) {
                selection = selection.without(t.named(args.last()));
            } else if (verb != QLatin1String("ask")) {
                ConnectionNode *n = t.named(args.first());
                // Every edit other than fill clears the macro, so "separator" clears it too before
                // renaming.
                n->data.Macro = verb == QLatin1String("fill") ? QByteArray("wait") : QByteArray();
                if (verb == QLatin1String("separator"))
                    n->data.Name = SeparatorText;
                // The edit is announced through the tree, as a window's refresh would see it,
                // before the kept answer is asked again.
                t.tree.notifyChanged(n);
            }
            // kept is reused across all steps, so a stale answer from an earlier step fails here.
            QVERIFY2(kept.ask(selection, t.tree) == SelectionHasRunnableMacros(selection.nodes()), qPrintable(step));
        }
    }
};

QTEST_GUILESS_MAIN(TestRunnableSelection)
#include "tst_runnableselection.moc"
