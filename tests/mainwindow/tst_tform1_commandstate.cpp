/*
 * Tests that the main window's command buttons and menu items follow the focused control, the
 * tree's selection, the modified mark and the clipboard. The Window fixture fills the tree below
 * RootNode with Alpha, Beta, Beta 1 and a separator. Its select clicks nodes and waits for Timer1
 * to stop, because the pages follow the tree only after that refresh. Its focus then opens the
 * page that holds a named control and gives that control the focus. Each test builds a fresh
 * Window, selects before it focuses, and then checks the states of the actions it looks up by
 * name.
 */
#include "mainwindow/ConnectionTreeModel.h"
#include "mainwindow/MacroEditorSettingsPage.h"
#include "mainwindow/MacroPage.h"
#include "mainwindow/SchedulePage.h"
#include "mainwindow/SettingsPage.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/UserDataPage.h"
#include "MainWindowFixture.h"
#include "platform/widgets/QsciIncludes.h"
#include "support/NodeRecords.h"
#include "support/ScriptedPrompter.h"
#include "support/TempUserDirs.h"
#include "table/ConnectionTree.h"
#include "table/UrlCodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// The buttons whose states the table below checks.
const char *const kButtons[] = {"BtnExec", "BtnExecSel", "BtnAddChild", "BtnAddSibl", "BtnDelete", "BtnUp",
                                "BtnDown", "BtnUndo", "BtnCut", "BtnCopy", "BtnPaste", "BtnApply"};

// The window shown and active, text on the clipboard, and below RootNode: "Alpha" (a macro
// and a schedule), "Beta" with child "Beta 1", and a separator.
struct Window : MainWindowFixture
{
    // These nodes are set in the constructor and kept so that tests can click them or read their
    // data directly.
    ConnectionNode *alpha = nullptr;
    ConnectionNode *beta = nullptr;
    ConnectionNode *beta1 = nullptr;
    ConnectionNode *separator = nullptr;

    Window()
    {
        // The clipboard is given text before the tree is filled, so every editor and field can
        // offer Paste. The clipboard never holds node data, so the tree's Paste stays off.
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        ConnectionTree &tree = doc().tree();
        ConnectionNode *root = doc().RootNode();
        // Alpha's macro is stored URL-encoded. applyFollowsTheModifiedMark compares against the
        // same encoding after a letter is typed in front of it.
        rVTNodeData a = NamedRecord("Alpha");
        a.Macro = UrlEncode("connect 'host'", true);
        a.Schedule = "=0 1 * * *";
        alpha = tree.addChild(root, a);
        // Beta has no macro of its own; its child Beta 1 has a plain macro.
        beta = tree.addChild(root, NamedRecord("Beta"));
        rVTNodeData b1 = NamedRecord("Beta 1");
        b1.Macro = "wait";
        beta1 = tree.addChild(beta, b1);
        // A separator is an ordinary record whose name is SeparatorText.
        separator = tree.addChild(root, NamedRecord(SeparatorText));
        // The tree is expanded so that Beta 1 is shown and can be clicked.
        form.tree()->expandAll();
    }

    // The names come back in the order of kButtons, not in the order they were enabled. Each data
    // row of statesFollowFocusAndSelection therefore lists its buttons in that same order.
    QStringList enabledButtons() const
    {
        QStringList on;
        for (const char *name : kButtons)
            if (action(name)->isEnabled())
                on << QLatin1String(name);
        return on;
    }

    // Selects as the row says, by clicks on the tree.
    void select(const QString &selection)
    {
        // The names "root", "separator" and "two" are handled here; "connection" and any other
        // text select Alpha alone.
        if (selection == QLatin1String("root")) {
            click(form.doc().RootNode());
        } else if (selection == QLatin1String("separator")) {
            click(separator);
        } else if (selection == QLatin1String("two")) {
            click(alpha);
            // Ctrl adds Beta to the selection, so "two" means Alpha and Beta together.
            click(beta, Qt::ControlModifier);
        } else {
            click(alpha);
        }
        // The pages follow once the tree's refresh has run.
        QTRY_VERIFY(!child<QTimer>(QStringLiteral("Timer1"))->isActive());
    }

    // Gives the focus to the named control, showing its page first.
    QWidget *focus(const QString &control)
    {
        // Page indices used on PG: 0 for the settings, 1 for Memo1, 2 for any other "Memo" name,
        // and 4 for the schedule.
        auto *pg = child<QTabWidget>(QStringLiteral("PG"));
        QWidget *w = nullptr;
        if (control == QLatin1String("VT")) {
            w = form.tree();
        } else if (control == QLatin1String("in-place editor")) {
            form.tree()->setFocus();
            // F2 starts in-place editing. If no editor opens, currentEditLink gives null and the
            // caller's QVERIFY fails.
            QTest::keyClick(form.tree(), Qt::Key_F2);
            w = form.tree()->currentEditLink();
        } else if (control.startsWith(QLatin1String("Memo"))) {
            pg->setCurrentIndex(control == QLatin1String("Memo1") ? 1 : 2);
            w = child<QWidget>(control);
        } else if (control == QLatin1String("cbSameBkgr")) {
            // A control that edits nothing, on the "Macro Editor" settings page.
            pg->setCurrentIndex(0);
            form.settingsPage()->PGSettings()->setCurrentIndex(2);
            w = child<QWidget>(control);
        } else if (control == QLatin1String("Edit4")) {
            pg->setCurrentIndex(4);
            // The schedule on: only then do its fields take input.
            form.schedulePage()->setScheduleOn(true);
            // The click handler is called directly because setting the state alone does not run
            // it.
            form.schedulePage()->cbScheduleClick(false);
            w = child<QWidget>(control);
        } else {
            // The user-data fields lie on the second settings page.
            pg->setCurrentIndex(0);
            // Every name not matched above, such as Edit1, Edit2 or Edit9, is looked for on
            // settings page 1.
            form.settingsPage()->PGSettings()->setCurrentIndex(1);
            w = child<QWidget>(control);
        }
        // An unknown name leaves w null. The null is returned without setting focus, and callers
        // check it.
        if (w)
            w->setFocus();
        return w;
    }
};

} // namespace

class TestTForm1CommandState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statesFollowFocusAndSelection_data();
    void statesFollowFocusAndSelection();
    void focusedEditorIds_data();
    void focusedEditorIds();
    void fieldsGetUndoAndCopy_data();
    void fieldsGetUndoAndCopy();
    void treeRefreshWaitsForTheTimer();
    void noFocusedNodeLeavesTheButtons();
    void activeLineOnlyWhileTheMacroEditorHasTheFocus();
    void applyFollowsTheModifiedMark();
    void runAllSelectedFollowsTheRenamedNode();
    void menusCopyTheButtons();
    void clipboardChangeRefreshesPaste();
    void contextMenuShowsTreeItemsOnlyOnTheTree_data();
    void contextMenuShowsTreeItemsOnlyOnTheTree();
};

void TestTForm1CommandState::statesFollowFocusAndSelection_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("enabled");
    // The tree: what the selection allows; no node data on the clipboard, so no Paste.
    QTest::newRow("tree, connection") << "VT" << "connection"
        << QStringList{"BtnExec", "BtnAddChild", "BtnAddSibl", "BtnDelete", "BtnDown", "BtnCut", "BtnCopy"};
    // On the top node only a child can be added. Run, delete, move and copy are all off.
    QTest::newRow("tree, top node") << "VT" << "root" << QStringList{"BtnAddChild"};
    // A separator cannot be run. It is the last node, so Down is off, but it can move Up.
    QTest::newRow("tree, separator") << "VT" << "separator"
        << QStringList{"BtnAddSibl", "BtnDelete", "BtnUp", "BtnCut", "BtnCopy"};
    // With two nodes selected, only the commands that act on a whole selection remain.
    QTest::newRow("tree, two selected") << "VT" << "two" << QStringList{"BtnDelete", "BtnCut", "BtnCopy"};
    // The editors and fields: the tree's commands are off, the clipboard's text can go in.
    QTest::newRow("macro editor, connection") << "Memo1" << "connection"
        << QStringList{"BtnExec", "BtnExecSel", "BtnPaste"};
    // Two nodes selected take Run away even in the macro editor; only Paste is left.
    QTest::newRow("macro editor, two selected") << "Memo1" << "two" << QStringList{"BtnPaste"};
    QTest::newRow("popup editor, connection") << "Memo2" << "connection" << QStringList{"BtnExec", "BtnPaste"};
    QTest::newRow("user-data field, connection") << "Edit1" << "connection" << QStringList{"BtnExec", "BtnPaste"};
    QTest::newRow("schedule field, connection") << "Edit4" << "connection" << QStringList{"BtnExec", "BtnPaste"};
    // The schedule field on the separator keeps Paste, but Run is off as it is on the tree.
    QTest::newRow("schedule field, separator") << "Edit4" << "separator" << QStringList{"BtnPaste"};
    // Nothing to edit: only Paste, as long as the clipboard holds text.
    QTest::newRow("another control, connection") << "cbSameBkgr" << "connection" << QStringList{"BtnExec", "BtnPaste"};
    // The in-place editor starts with the whole name selected.
    QTest::newRow("in-place editor, connection") << "in-place editor" << "connection"
        << QStringList{"BtnExec", "BtnCut", "BtnCopy", "BtnPaste"};
}

void TestTForm1CommandState::statesFollowFocusAndSelection()
{
    QFETCH(QString, control);
    QFETCH(QString, selection);
    QFETCH(QStringList, enabled);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.select(selection);
    QVERIFY(w.focus(control));
    // QTRY is used because the states may settle only after the tree's refresh timer has run.
    QTRY_COMPARE(w.enabledButtons(), enabled);
}

void TestTForm1CommandState::focusedEditorIds_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("id");
    QTest::newRow("tree") << "VT" << 0;
    QTest::newRow("macro editor") << "Memo1" << 1;
    QTest::newRow("popup editor") << "Memo2" << 2;
    QTest::newRow("name") << "Edit1" << 3;
    QTest::newRow("e-mail") << "Edit2" << 4;
    QTest::newRow("phone") << "Edit3" << 5;
    QTest::newRow("minute") << "Edit4" << 6;
    QTest::newRow("in-place editor") << "in-place editor" << 11;
    QTest::newRow("mobile") << "Edit9" << 12;
    QTest::newRow("pager") << "Edit10" << 13;
    // A control that edits nothing has -1, so the edit commands have no editor to act on.
    QTest::newRow("another control") << "cbSameBkgr" << -1;
}

void TestTForm1CommandState::focusedEditorIds()
{
    QFETCH(QString, control);
    QFETCH(int, id);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.select(QStringLiteral("connection"));
    QVERIFY(w.focus(control));
    QCOMPARE(w.form.GetFocusedEditorId(), id);
    // The menu bar taking the keyboard does not change what the edit commands act on.
    QWidget *before = QApplication::focusWidget();
    // The menu bar takes the keyboard, but the id must still name the control that had the focus
    // before.
    w.form.menuBar()->setFocus(Qt::MenuBarFocusReason);
    QCOMPARE(w.form.GetFocusedEditorId(), id);
    before->setFocus();
}

void TestTForm1CommandState::fieldsGetUndoAndCopy_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("name") << "Edit1";
    QTest::newRow("minute") << "Edit4";
    QTest::newRow("mobile") << "Edit9";
    QTest::newRow("pager") << "Edit10";
}

void TestTForm1CommandState::fieldsGetUndoAndCopy()
{
    QFETCH(QString, control);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.select(QStringLiteral("connection"));
    auto *field = qobject_cast<QLineEdit *>(w.focus(control));
    QVERIFY(field);
    QTest::keyClick(field, Qt::Key_End);
    // Typing "12" at the end leaves something to undo but no selection, so Undo comes on and Copy
    // stays off.
    QTest::keyClicks(field, QStringLiteral("12"));
    QTRY_VERIFY(w.action("BtnUndo")->isEnabled());
    QVERIFY(!w.action("BtnCopy")->isEnabled());
    // Shift+Left selects the "2" just typed. That enables Copy and Cut together.
    QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
    QTRY_VERIFY(w.action("BtnCopy")->isEnabled());
    QVERIFY(w.action("BtnCut")->isEnabled());
}

void TestTForm1CommandState::treeRefreshWaitsForTheTimer()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    auto *timer = w.child<QTimer>(QStringLiteral("Timer1"));
    w.select(QStringLiteral("root"));
    QVERIFY(!w.action("BtnDelete")->isEnabled());
    // A burst of tree events: the states follow once the timer has run out.
    w.click(w.alpha);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 200);
    QVERIFY(!w.action("BtnDelete")->isEnabled());
    QTRY_VERIFY(w.action("BtnDelete")->isEnabled());
    QVERIFY(!timer->isActive());
    // Any other control refreshes at once.
    auto *memo = qobject_cast<QsciScintilla *>(w.focus(QStringLiteral("Memo1")));
    // A focus change outside the tree refreshes at once without the timer. Delete goes off because
    // the macro editor has the focus.
    QVERIFY(!timer->isActive());
    QVERIFY(!w.action("BtnDelete")->isEnabled());
    QTest::keyClicks(memo, QStringLiteral("x"));
    // A plain QVERIFY shows that a key in the editor updates Undo right away, with no waiting.
    QVERIFY(w.action("BtnUndo")->isEnabled());
}

void TestTForm1CommandState::noFocusedNodeLeavesTheButtons()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.select(QStringLiteral("connection"));
    w.focus(QStringLiteral("VT"));
    QTRY_VERIFY(w.action("BtnDelete")->isEnabled());
    const QStringList before = w.enabledButtons();
    // Clearing the selection leaves no focused node. The refresh must then keep the buttons
    // exactly as they were, not turn them all off.
    w.form.tree()->selectionModel()->clear();
    QVERIFY(!w.form.focusedNode());
    w.form.RequestCommandRefresh();
    QTRY_VERIFY(!w.child<QTimer>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(w.enabledButtons(), before);
}

void TestTForm1CommandState::activeLineOnlyWhileTheMacroEditorHasTheFocus()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.select(QStringLiteral("connection"));
    auto *memo = qobject_cast<QsciScintilla *>(w.focus(QStringLiteral("Memo1")));
    QVERIFY(memo->SendScintilla(QsciScintilla::SCI_GETCARETLINEVISIBLE));
    // In connection colours: the editor's background with each byte moved by 64.
    w.form.settingsPage()->macroEditor()->rbUseColorInEditor()->setChecked(true);
    // The colour is worked out per byte and stored as BGR. Red 0x10 rises by 64 to 0x50, green
    // 0xC0 falls to 0x80, and blue 0x80 falls to 0x40. That gives 0x40<<16 | 0x80<<8 | 0x50.
    memo->setPaper(QColor(0x10, 0xC0, 0x80));
    w.form.RequestCommandRefresh();
    QCOMPARE(memo->SendScintilla(QsciScintilla::SCI_GETCARETLINEBACK), long(0x40 << 16 | 0x80 << 8 | 0x50));
    // Once the tree takes the focus, the active line is hidden again.
    w.focus(QStringLiteral("VT"));
    QVERIFY(!memo->SendScintilla(QsciScintilla::SCI_GETCARETLINEVISIBLE));
}

void TestTForm1CommandState::applyFollowsTheModifiedMark()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.select(QStringLiteral("connection"));
    QVERIFY(!w.action("BtnApply")->isEnabled());
    auto *memo = qobject_cast<QsciScintilla *>(w.focus(QStringLiteral("Memo1")));
    // The caret starts at the beginning of the text, so "x" goes in front of "connect". The macro
    // is marked modified, which turns Apply on.
    QTest::keyClicks(memo, QStringLiteral("x"));
    QVERIFY(w.action("BtnApply")->isEnabled());
    // F12 applies and the button goes off again.
    QTest::keyClick(memo, Qt::Key_F12);
    QVERIFY(!w.form.doc().IsNodeModified());
    QVERIFY(!w.action("BtnApply")->isEnabled());
    QCOMPARE(w.alpha->data.Macro, UrlEncode("xconnect 'host'", true));
}

// "Run all selected" is offered while every selected connection has a macro: a selected
// connection renamed into a separator line, under the same selection, takes it away.
void TestTForm1CommandState::runAllSelectedFollowsTheRenamedNode()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.click(w.alpha);
    w.click(w.beta1, Qt::ControlModifier);
    auto *actions = w.child<QMenu>(QStringLiteral("MnMacro"));
    // The menu works out its items' states as it opens, so the item is read only while the popup
    // is up.
    const auto offered = [&] {
        actions->popup(w.form.mapToGlobal(QPoint(10, 10)));
        const bool on = w.action("mnRunAllSel")->isEnabled();
        actions->hide();
        return on;
    };
    QVERIFY(offered());

    QLineEdit *editor = qobject_cast<QLineEdit *>(w.focus(QStringLiteral("in-place editor")));
    QVERIFY(editor);
    editor->setText(QString::fromLatin1(SeparatorText));
    // The rename asks a question, and the queued Yes answers it so the rename goes through.
    w.prompter.queue(Prompter::Yes);
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY is used because the new name reaches the node's data only after the editor closes.
    QTRY_COMPARE(w.beta1->data.Name, SeparatorText);
    // The selection is still two nodes, so only the renamed node's change can take the command
    // away.
    QCOMPARE(w.form.tree()->selection().size(), 2);
    QVERIFY(!offered());
}

void TestTForm1CommandState::menusCopyTheButtons()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.select(QStringLiteral("connection"));
    auto *memo = qobject_cast<QsciScintilla *>(w.focus(QStringLiteral("Memo1")));
    QTest::keyClicks(memo, QStringLiteral("x"));

    auto *connection = w.child<QMenu>(QStringLiteral("MnConnection"));
    connection->popup(w.form.mapToGlobal(QPoint(10, 10)));
    QVERIFY(w.action("mnApply")->isEnabled());
    // With the focus in the editor, tree commands such as Add child are off in the menu, as they
    // are on the buttons.
    QVERIFY(!w.action("MnCollapseAll")->isEnabled());
    QVERIFY(w.action("MnExpandAll")->isEnabled());
    QVERIFY(!w.action("MnAddChild")->isEnabled());
    connection->hide();

    // The macro page is up and its text is not blank: import and export are offered.
    auto *file = w.child<QMenu>(QStringLiteral("MnFile"));
    file->popup(w.form.mapToGlobal(QPoint(10, 10)));
    QVERIFY(w.action("MnImportMacro")->isEnabled());
    QVERIFY(w.action("MnExportMacro")->isEnabled());
    QVERIFY(w.action("MnImport")->isEnabled());
    QVERIFY(!w.action("MnPrint")->isEnabled());
    file->hide();

    auto *actions = w.child<QMenu>(QStringLiteral("MnMacro"));
    actions->popup(w.form.mapToGlobal(QPoint(10, 10)));
    QVERIFY(w.action("MnExecute")->isEnabled());
    QVERIFY(w.action("MnExecSel")->isEnabled());
    // Not on the popup page.
    QVERIFY(!w.action("MnShowPopup")->isEnabled());
    // Unapplied edits: "Run all selected" waits for Apply.
    QVERIFY(!w.action("mnRunAllSel")->isEnabled());
    actions->hide();
}

void TestTForm1CommandState::contextMenuShowsTreeItemsOnlyOnTheTree_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("treeItems");
    QTest::newRow("tree") << "VT" << true;
    QTest::newRow("macro editor") << "Memo1" << false;
    QTest::newRow("schedule field") << "Edit4" << false;
}

void TestTForm1CommandState::contextMenuShowsTreeItemsOnlyOnTheTree()
{
    QFETCH(QString, control);
    QFETCH(bool, treeItems);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.select(QStringLiteral("connection"));
    QWidget *target = w.focus(control);
    QVERIFY(target);
    auto *area = qobject_cast<QAbstractScrollArea *>(target);
    // Scroll areas such as the tree and the macro editor get mouse events through their viewport.
    // Other controls get the event themselves.
    QWidget *receiver = area ? area->viewport() : target;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), receiver->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(receiver, &event);
    auto *menu = w.child<QMenu>(QStringLiteral("pmTV"));
    // QTRY is used because the menu opens only after the refresh it waits for has run.
    QTRY_VERIFY(menu->isVisible());
    for (const char *name : {"pmAddChild", "pmAddSibl", "pmDuplicate", "pmDelete", "pmAddSepLine", "pmUp", "pmDown"})
        QCOMPARE(w.action(name)->isVisible(), treeItems);
    // The refresh it waited for has run: the states are those of the control it opened on.
    QVERIFY(!w.child<QTimer>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(w.action("pmRun")->isEnabled());
    // Paste is on only off the tree, because the clipboard holds text and no node data.
    QCOMPARE(w.action("pmPaste")->isEnabled(), !treeItems);
    if (treeItems) {
        QVERIFY(w.action("pmAddChild")->isEnabled());
        QVERIFY(w.action("pmDuplicate")->isEnabled());
        // Alpha is the first node below the top node, so it cannot move Up.
        QVERIFY(!w.action("pmUp")->isEnabled());
    }
    menu->hide();
}

// Text copied elsewhere while the macro editor has the focus enables Paste with no further
// action of the user; an emptied clipboard disables it again.
void TestTForm1CommandState::clipboardChangeRefreshesPaste()
{
    Window w;
    QVERIFY(w.active());
    w.select(QStringLiteral("connection"));
    QVERIFY(w.focus(QStringLiteral("Memo1")));
    QTRY_VERIFY(w.action("BtnPaste")->isEnabled());

    // No further key or click follows. The clipboard's change alone must switch Paste off, which
    // QTRY waits for.
    QGuiApplication::clipboard()->clear();
    QTRY_VERIFY(!w.action("BtnPaste")->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("from another program"));
    QTRY_VERIFY(w.action("BtnPaste")->isEnabled());
}

QTEST_MAIN(TestTForm1CommandState)
#include "tst_tform1_commandstate.moc"
