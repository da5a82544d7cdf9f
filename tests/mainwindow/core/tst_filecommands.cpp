/*
 * Drives FileCommands through scripted fakes and checks what each file command leaves behind: the
 * tree, the table's file name and modified mark, the caption, the prompts shown, the files on disk
 * and the counts of window steps. Fixture builds an open table of six connections over a
 * FakeTableHost whose scripted prompter hands out queued answers, a ScriptedFileChooser that hands
 * out queued paths, a RecordingRecent that collects recent-file additions and a RecordingWindow
 * that stands in for the view. tableBytes writes table files in the same record layout that
 * readTable parses back, so files written by the commands can be checked by name and level. Each
 * test queues its answers and dialog choices first, then calls one command and compares the
 * outcome.
 */
#include "mainwindow/core/FileCommands.h"
#include "mainwindow/core/FileCommandsWindow.h"
#include "mainwindow/core/RecentFilesSink.h"
#include "support/FakeTableHost.h"
#include "support/ScriptedFileChooser.h"
#include "table/ConnectionTree.h"
#include "table/TableDocument.h"
#include "table/TreeRules.h"
#include "table/TreeSelection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Filter shared by the open, Save As and export dialogs: description and pattern pairs separated
// by '|'. dialogs() compares each setup against it.
const QString TableFilter = QStringLiteral("Wexmora file (*.QDZ)|*.QDZ|All files (*.*)|*.*");

// The window's side as the commands see it: a selection and a focus of its own, as a view
// holds them, and a count of each step asked of it.
struct RecordingWindow : FileCommandsWindow
{
    // Only a reference is kept, so the document must outlive the window; Fixture declares doc
    // before window for that reason.
    explicit RecordingWindow(TableDocument &doc) : doc(doc) {}

    // Counting applies lets the tests tell whether the apply question's Yes reached the window.
    // Setting the table modified here is what makes askSaveChanges expect tableModified after an
    // apply and the save question to follow it.
    void BtnApplyClick() override
    {
        ++applyCount;
        // As the window applies: the record changes, so the table is modified.
        doc.SetNodeModified(false);
        doc.UpdateCaption(true);
    }
    // newTable checks these values after a table is emptied: RootNode becomes both the focus and
    // the only selected node.
    void showNewTable() override
    {
        ++newTablesShown;
        focused = doc.RootNode();
        selection = {focused};
    }
    // Counts every write attempt, failed ones too, and unselects RootNode; save and export tests
    // check that RootNode is no longer in the selection afterwards.
    void tableWritten() override
    {
        ++tablesWritten;
        setSelected(doc.RootNode(), false);
    }
    void focusTree() override { ++treeFocused; }
    // Every copy of the node is removed first, so selecting a node twice leaves one entry, and a
    // node selected again moves to the end of the list.
    void setSelected(ConnectionNode *node, bool selected) override
    {
        selection.removeAll(node);
        if (selected)
            selection.append(node);
    }

    // The selection the commands receive, built from the focus and the list as a view would report
    // them.
    TreeSelection current() const { return TreeSelection(focused, selection); }
    // Names decoded from UTF-8, in the order TreeSelection::nodes yields them, so
    // expandExportSelection can compare the view's selection with the expected list.
    QStringList selectedNames() const
    {
        QStringList out;
        const TreeSelection now = current();
        for (ConnectionNode *n : now.nodes())
            out << QString::fromUtf8(n->data.Name);
        return out;
    }

    // The document the window acts on; the apply and new-table steps change it.
    TableDocument &doc;
    // Stays null until a test or showNewTable sets it; AskSaveChanges gets this value as its
    // focused node.
    ConnectionNode *focused = nullptr;
    QList<ConnectionNode *> selection;
    // The four counters start at zero for each fixture and are compared directly by the tests.
    int applyCount = 0;
    int newTablesShown = 0;
    int tablesWritten = 0;
    int treeFocused = 0;
};

// Keeps every name passed to AddFile in order, duplicates included, so a test can see both whether
// and which file was recorded.
struct RecordingRecent : RecentFilesSink
{
    // Appending without checks means two additions of the same file would show up as two entries.
    void AddFile(const QString &fileName) override { files.append(fileName); }
    QStringList files;
};

// Writes v as four little-endian bytes, e.g. 3 becomes 03 00 00 00, the order readTable's
// qFromLittleEndian expects back.
void appendLe32(QByteArray &out, qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Only the level and name matter to these tests; the other fields are written empty and skipped
// when reading.
struct Record
{
    qint32 level;
    QByteArray name;
};

// A connection-table file: "QDZ21", Count (the records given unless told otherwise), then
// each record with its name and empty other fields.
QByteArray tableBytes(const QList<Record> &records, qint32 count = -1)
{
    // The five-byte header readTable checks before it reads anything else.
    QByteArray out("QDZ21");
    // A negative count means the real number of records; the damaged-file row passes 5 with two
    // records so the reader runs out of bytes after the second.
    appendLe32(out, count < 0 ? qint32(records.size()) : count);
    // Each record: level, a zero kind, one zero byte, then six length-prefixed strings with the
    // name first and five empty ones. {1, "one"} takes 4 + 4 + 1 + 4 + 3 + 5 * 4 = 36 bytes.
    for (const Record &r : records) {
        appendLe32(out, r.level);
        appendLe32(out, 0);
        out.append('\0');
        appendLe32(out, qint32(r.name.size()));
        out.append(r.name);
        for (int i = 0; i < 5; ++i)
            appendLe32(out, 0);
    }
    return out;
}

// Level and name of every record of a table file; empty on any damage.
QList<Record> readTable(const QString &path)
{
    // A file that cannot be opened reads as an empty list, the same as a damaged one, so tests
    // cannot tell the two apart.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    // Reading starts after the five header bytes; the header itself is checked together with the
    // count below.
    qsizetype pos = 5;
    // Reads the next four bytes at pos and advances; with fewer than four left it returns false
    // and leaves both v and pos untouched.
    const auto le32 = [&](qint32 &v) {
        if (pos + 4 > b.size())
            return false;
        v = qFromLittleEndian<qint32>(b.constData() + pos);
        pos += 4;
        return true;
    };
    qint32 count = 0;
    // A missing header or a file too short for the count gives an empty list.
    if (!b.startsWith("QDZ21") || !le32(count))
        return {};
    QList<Record> out;
    // A zero or negative count yields no records; with a negative one the loop never runs.
    for (qint32 i = 0; i < count; ++i) {
        Record r{};
        qint32 kind = 0;
        // Level and kind are read, then the single byte after them is checked for and skipped
        // unread.
        if (!le32(r.level) || !le32(kind) || pos + 1 > b.size())
            return {};
        ++pos;
        // Six length-prefixed fields per record: only the first is kept as the name, and a
        // negative length or one that runs past the end counts as damage.
        for (int s = 0; s < 6; ++s) {
            qint32 n = 0;
            if (!le32(n) || n < 0 || pos + n > b.size())
                return {};
            if (s == 0)
                r.name = b.mid(pos, n);
            pos += n;
        }
        out.append(r);
    }
    // Trailing bytes count as damage too, so a file must end exactly after its last record.
    return pos == b.size() ? out : QList<Record>{};
}

// Decodes each record's name from UTF-8, in file order.
QStringList names(const QList<Record> &records)
{
    QStringList out;
    for (const Record &r : records)
        out << QString::fromUtf8(r.name);
    return out;
}

// Names of the nodes below RootNode in the order forEachBelow visits them; RootNode is not listed,
// which is why the fixture's tree compares equal to SixNames and an emptied table gives an empty
// list.
QStringList treeNames(const TableDocument &doc)
{
    QStringList out;
    ConnectionTree::forEachBelow(doc.RootNode(), [&out](ConnectionNode *n) { out << QString::fromUtf8(n->data.Name); });
    return out;
}

// An open table: RootNode > A > B > C, A > D, E > F, selection on RootNode.
struct Fixture
{
    // The launcher hook only counts starts, for closeQuestion to check; the version text is what
    // an exchange-format export writes into the file.
    Fixture()
    {
        commands.setEnsureLauncherRunning([this] { ++launcherStarts; });
        commands.setVersionText(QStringLiteral("2.8.1"));
        // RootNode starts focused and alone in the selection, as a freshly opened table would
        // show.
        ConnectionNode *root = InitTree(doc);
        window.focused = root;
        window.selection = {root};
        // Added in the order SixNames lists them, so a tree walk of the fixture yields exactly A,
        // B, C, D, E, F.
        a = add(root, "A");
        b = add(a, "B");
        c = add(b, "C");
        d = add(a, "D");
        e = add(root, "E");
        f = add(e, "F");
    }

    // Copies the name into fresh node data and appends the node as the parent's last child,
    // returning it for later selection.
    ConnectionNode *add(ConnectionNode *parent, const QByteArray &name)
    {
        rVTNodeData data;
        data.Name = name;
        return doc.tree().addChild(parent, data);
    }

    // The table as if opened from Name inside the temp folder (empty: a new table).
    void named(const QString &name)
    {
        // An empty name gives a null QString, which the commands treat as a new table shown as
        // Noname.QDZ.
        doc.CurrentTableFile = name.isEmpty() ? QString() : dir.filePath(name);
    }

    // A table named Name, Modified or not, and the user's answer to the save question and
    // choice in the Save As dialog (0 and "": none given).
    void beforeSaveQuestion(const QString &name, bool modified, int answer, const QString &saveAsChoice)
    {
        // Sets the modified mark through the caption, the same way the window marks a changed
        // table.
        named(name);
        doc.UpdateCaption(modified);
        // An answer of 0 queues nothing, for rows where no question is expected.
        if (answer)
            host.scripted.queue(Prompter::Answer(answer));
        // An empty choice queues no path, which the rows use to have the Save As dialog cancelled.
        if (!saveAsChoice.isEmpty())
            files.queue(path(saveAsChoice));
    }

    // The first node given becomes the focused one; the whole list replaces the selection.
    void select(std::initializer_list<ConnectionNode *> nodes)
    {
        window.selection = nodes;
        window.focused = *nodes.begin();
    }
    TreeSelection selection() const { return window.current(); }

    // Every file a test names lives in the temporary folder, which is removed with the fixture.
    QString path(const QString &name) const { return dir.filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        // A failed open fails the running test before any bytes are written.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Members are built in declaration order: host before doc, which takes it, doc before window
    // and commands, and files and recent before commands, which hold references to all of them.
    QTemporaryDir dir;
    FakeTableHost host;
    TableDocument doc{host};
    ScriptedFileChooser files;
    RecordingRecent recent;
    RecordingWindow window{doc};
    FileCommands commands{doc, files, recent, window};
    // Incremented by the hook set in the constructor, once for each time the commands ask for the
    // launcher.
    int launcherStarts = 0;
    ConnectionNode *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr, *f = nullptr;
};

// Takes only the file's name, as the commands show it, not the full path.
QString saveQuestion(const QString &fileName)
{
    return QStringLiteral("Do you want to save the changes you made to ") + fileName + QStringLiteral("?");
}

// The fixture's connections in the order treeNames lists them; tests compare trees and written
// files against it.
const QStringList SixNames = {"A", "B", "C", "D", "E", "F"};

} // namespace

// Each _data slot supplies rows to the slot of the same name after it; the other slots run once.
class TestFileCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void askSaveChanges_data();
    void askSaveChanges();
    void appliedEditsAreOfferedForSaving();
    void dialogs();
    void newTable_data();
    void newTable();
    void open_data();
    void open();
    void openCancelledDialogReadsNothing();
    void recentFile();
    void recentFileVanished();
    void save_data();
    void save();
    void saveAs_data();
    void saveAs();
    void import();
    void expandExportSelection_data();
    void expandExportSelection();
    void exportTable_data();
    void exportTable();
    void exportRefusedWritesNothing();
    void closeQuestion_data();
    void closeQuestion();
    void closeQuestionAppliesEdits();
};

namespace {

// The two spaces before the quote are part of the expected text; closeQuestionAppliesEdits spells
// the same string out literally.
QString applyQuestion(const QString &name)
{
    return QStringLiteral("Do you want to apply the changes you made to  '") + name + QStringLiteral("' ?");
}

} // namespace

// Each row sets the node and table marks, the focus and the file, then lists the answers fed in,
// the boxes expected, the result and the state after.
void TestFileCommands::askSaveChanges_data()
{
    QTest::addColumn<bool>("nodeModified");
    QTest::addColumn<QString>("focus");      // "none", "root" or "conn"
    QTest::addColumn<bool>("tableModified");
    QTest::addColumn<QString>("file");       // full path, "" for a new table
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("applied");
    QTest::addColumn<bool>("nodeModifiedAfter");

    // The name as the question must show it, while askSaveChanges stores it as Windows-1252 bytes,
    // so the command has to decode the stored name.
    const QString conn = QStringLiteral("Caf\u00e9 server");
    // The name shown for a table that has no file yet.
    const QString noname = QStringLiteral("Noname.QDZ");
    const QString path = QStringLiteral("/home/u/tables/office.QDZ");
    const int yes = Prompter::Yes, no = Prompter::No, cancel = Prompter::Cancel;

    // Neither mark set: no question at all and the result is No.
    QTest::newRow("neither state") << false << "conn" << false << path << QList<int>{}
        << QStringList() << no << 0 << false;
    // A "*" in the file's name is part of the name: nothing to save.
    QTest::newRow("star in the file's name") << false << "conn" << false << QStringLiteral("/t/x*.QDZ")
        << QList<int>{} << QStringList() << no << 0 << false;
    // Edits focused on RootNode bring no apply question, and the node mark stays set afterwards.
    QTest::newRow("edits on RootNode") << true << "root" << false << path << QList<int>{}
        << QStringList() << no << 0 << true;
    // With no focused node the apply question is skipped too; only the table's own mark brings the
    // save question, about Noname.QDZ.
    QTest::newRow("edits, no focused node") << true << "none" << true << "" << QList<int>{no}
        << QStringList{saveQuestion(noname)} << no << 0 << true;
    // Applied edits are changes of the table: the save question follows.
    QTest::newRow("apply yes") << true << "conn" << false << path << QList<int>{yes, no}
        << QStringList{applyQuestion(conn), saveQuestion("office.QDZ")} << no << 1 << false;
    // Answering No to the apply question still clears the node mark; the table was already
    // modified, so the save question follows.
    QTest::newRow("apply no, save yes") << true << "conn" << true << path << QList<int>{no, yes}
        << QStringList{applyQuestion(conn), saveQuestion("office.QDZ")} << yes << 0 << false;
    // Cancel at the apply question stops at once: no save question, and the node mark stays set.
    QTest::newRow("apply cancel") << true << "conn" << true << path << QList<int>{cancel}
        << QStringList{applyQuestion(conn)} << cancel << 0 << true;
    // Cancel at the save question still leaves the earlier apply done and counted.
    QTest::newRow("apply yes, save cancel") << true << "conn" << true << path << QList<int>{yes, cancel}
        << QStringList{applyQuestion(conn), saveQuestion("office.QDZ")} << cancel << 1 << false;
    // Yes is only returned here; askSaveChanges checks that no table is written even for a new
    // table.
    QTest::newRow("save yes, new table") << false << "conn" << true << "" << QList<int>{yes}
        << QStringList{saveQuestion(noname)} << yes << 0 << false;
    QTest::newRow("save no") << false << "conn" << true << path << QList<int>{no}
        << QStringList{saveQuestion("office.QDZ")} << no << 0 << false;
    QTest::newRow("save cancel") << false << "conn" << true << path << QList<int>{cancel}
        << QStringList{saveQuestion("office.QDZ")} << cancel << 0 << false;
    // Only the part after the last '/' is shown, so a colon and a backslash stay inside the shown
    // name.
    QTest::newRow("colon and backslash in file name") << false << "conn" << true
        << QStringLiteral("/srv/a:b\\c.qdz") << QList<int>{yes}
        << QStringList{saveQuestion("a:b\\c.qdz")} << yes << 0 << false;
}

// Builds its own document rather than a Fixture, so the tree holds only RootNode and one
// connection with the Windows-1252 name.
void TestFileCommands::askSaveChanges()
{
    QFETCH(bool, nodeModified);
    QFETCH(QString, focus);
    QFETCH(bool, tableModified);
    QFETCH(QString, file);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(int, result);
    QFETCH(int, applied);
    QFETCH(bool, nodeModifiedAfter);

    FakeTableHost host;
    TableDocument doc(host);
    RecordingWindow window(doc);
    ScriptedFileChooser files;
    RecordingRecent recent;
    FileCommands commands(doc, files, recent, window);
    // A null parent makes the added node the table's RootNode.
    ConnectionNode *root = doc.tree().addChild(nullptr);
    rVTNodeData d;
    d.Name = "Caf\xe9 server";  // Windows-1252, as an old table holds it
    ConnectionNode *connection = doc.tree().addChild(root, d);
    // "root" and "conn" pick a node; any other value, "none" in the data, leaves the focus null.
    ConnectionNode *focused = focus == QLatin1String("root") ? root : focus == QLatin1String("conn") ? connection : nullptr;
    doc.CurrentTableFile = file;
    doc.SetNodeModified(nodeModified);
    doc.UpdateCaption(tableModified);
    // Answers are queued in the order the questions are expected to come.
    for (int a : answers)
        host.scripted.queue(Prompter::Answer(a));

    QCOMPARE(commands.AskSaveChanges(focused), result);
    QCOMPARE(host.scripted.texts(), boxes);
    // Every question asked is a warning with Yes, No and Cancel buttons.
    for (const ScriptedPrompter::Box &box : host.scripted.boxes()) {
        QCOMPARE(box.kind, Prompter::Kind::Warning);
        QCOMPARE(box.buttons, Prompter::Buttons::YesNoCancel);
    }
    QCOMPARE(window.applyCount, applied);
    QCOMPARE(doc.IsNodeModified(), nodeModifiedAfter);
    // It only asks: nothing is written, and only an apply changes the table.
    QCOMPARE(doc.tableModified(), tableModified || applied > 0);
    QCOMPARE(window.tablesWritten, 0);
}

// The save question looks at the table after the edits were applied.
void TestFileCommands::appliedEditsAreOfferedForSaving()
{
    Fixture fx;
    fx.select({fx.b});
    fx.doc.SetNodeModified(true);
    fx.host.scripted.queue(Prompter::Yes);
    fx.host.scripted.queue(Prompter::No);
    // The fixture's table starts unmodified, so only the apply's modified mark brings up the save
    // question, which is answered No.
    QCOMPARE(fx.commands.AskSaveChanges(fx.b), int(Prompter::No));
    QCOMPARE(fx.host.scripted.texts(), (QStringList{applyQuestion("B"), saveQuestion("Noname.QDZ")}));
    QCOMPARE(fx.window.applyCount, 1);
}

void TestFileCommands::dialogs()
{
    // Only the Save As setup carries an initial file name; the default extension is lower-case
    // although the filters use upper case.
    const FileDialogSetup open = FileCommands::openTableDialog();
    QCOMPARE(open.title, "Open Wexmora file");
    QCOMPARE(open.filter, TableFilter);
    QCOMPARE(open.defaultExtension, "qdz");
    QVERIFY(open.initialFileName.isEmpty());

    const FileDialogSetup saveAs = FileCommands::saveAsTableDialog(QStringLiteral("/t/x.QDZ"));
    QCOMPARE(saveAs.title, "Save Wexmora file as");
    QCOMPARE(saveAs.filter, TableFilter);
    QCOMPARE(saveAs.defaultExtension, "qdz");
    QCOMPARE(saveAs.initialFileName, "/t/x.QDZ");

    // Import alone accepts a second file type besides table files.
    const FileDialogSetup import = FileCommands::importDialog();
    QCOMPARE(import.title, "Import connections from file");
    QCOMPARE(import.filter, "Wexmora file (*.QDZ)|*.QDZ|Tenvask file (*.KPV)|*.KPV|All files (*.*)|*.*");
    QCOMPARE(import.defaultExtension, "qdz");
    QVERIFY(import.initialFileName.isEmpty());

    const FileDialogSetup exp = FileCommands::exportDialog();
    QCOMPARE(exp.title, "Export selected connections to file");
    QCOMPARE(exp.filter, TableFilter);
    QCOMPARE(exp.defaultExtension, "qdz");
    QVERIFY(exp.initialFileName.isEmpty());
}

// Each row gives the table's state, the answer to the save question and the Save As choice, then
// whether the table ends up emptied and a file written.
void TestFileCommands::newTable_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("file");          // the table's file in the temp folder, "" new
    QTest::addColumn<int>("answer");            // to the save question, 0 none asked
    QTest::addColumn<QString>("saveAsChoice");  // "" cancels the Save As dialog
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("written");

    QTest::newRow("unmodified: asks nothing") << false << "t.QDZ" << 0 << "" << true << false;
    QTest::newRow("modified, Cancel keeps everything") << true << "t.QDZ" << int(Prompter::Cancel) << ""
                                                     << false << false;
    QTest::newRow("modified, No discards") << true << "t.QDZ" << int(Prompter::No) << "" << true << false;
    QTest::newRow("modified, Yes saves first") << true << "t.QDZ" << int(Prompter::Yes) << "" << true << true;
    // The missing subfolder does not exist in the temp folder, so the write fails and the table is
    // kept.
    QTest::newRow("modified, Yes, write fails") << true << "missing/t.QDZ" << int(Prompter::Yes) << ""
                                              << false << false;
    // Yes on a new table opens Save As; cancelling it keeps the table as it was.
    QTest::newRow("new table, Yes, Save As cancelled") << true << "" << int(Prompter::Yes) << "" << false
                                                     << false;
    QTest::newRow("new table, Yes, Save As named") << true << "" << int(Prompter::Yes) << "s.QDZ" << true
                                                 << true;
}

void TestFileCommands::newTable()
{
    QFETCH(bool, modified);
    QFETCH(QString, file);
    QFETCH(int, answer);
    QFETCH(QString, saveAsChoice);
    QFETCH(bool, emptied);
    QFETCH(bool, written);

    Fixture fx;
    fx.beforeSaveQuestion(file, modified, answer, saveAsChoice);
    // Kept to find where a save should have gone and to check that an unemptied table keeps its
    // file.
    const QString before = fx.doc.CurrentTableFile;

    QCOMPARE(fx.commands.MnNewTableClick(fx.selection()), emptied);

    const QStringList boxes = fx.host.scripted.texts();
    // With an answer queued the save question must be the first box and name the table's file, or
    // Noname.QDZ for a new table.
    if (answer) {
        QVERIFY(!boxes.isEmpty());
        QCOMPARE(boxes.first(), saveQuestion(file.isEmpty() ? QStringLiteral("Noname.QDZ") : QStringLiteral("t.QDZ")));
    } else {
        QVERIFY(boxes.isEmpty());
    }
    // A Save As choice is where a new table gets written; otherwise the file the table already
    // had.
    const QString target = saveAsChoice.isEmpty() ? before : fx.path(saveAsChoice);
    QCOMPARE(!target.isEmpty() && names(readTable(target)) == SixNames, written);
    // Every write, a failed one too, has the window save the options and tell the launcher.
    QCOMPARE(fx.window.tablesWritten, answer == Prompter::Yes && !(file.isEmpty() && saveAsChoice.isEmpty()) ? 1 : 0);
    // An emptied table keeps a RootNode but has no connections below it, no file, no marks and no
    // current node.
    if (emptied) {
        QVERIFY(treeNames(fx.doc).isEmpty());
        QVERIFY(fx.doc.RootNode());
        // The window shows the new table: RootNode focused and selected alone, pages reset.
        QCOMPARE(fx.window.newTablesShown, 1);
        QCOMPARE(fx.window.focused, fx.doc.RootNode());
        QCOMPARE(fx.window.selection, QList<ConnectionNode *>{fx.doc.RootNode()});
        QVERIFY(fx.doc.CurrentTableFile.isEmpty());
        QVERIFY(!fx.doc.tableModified());
        QVERIFY(!fx.doc.IsNodeModified());
        QVERIFY(!fx.doc.CurrentNode);
        QCOMPARE(fx.doc.captionText(), "Wexmora Configuration - [Noname.QDZ]");
    } else {
        // A table that was not emptied still holds all six connections and its modified mark.
        QCOMPARE(treeNames(fx.doc), SixNames);
        QVERIFY(fx.doc.tableModified());
        QCOMPARE(fx.window.newTablesShown, 0);
        QCOMPARE(fx.doc.CurrentTableFile, before);
    }
}

void TestFileCommands::open_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");     // the tree afterwards
    QTest::addColumn<bool>("named");            // CurrentTableFile is the opened file
    QTest::addColumn<QString>("message");       // "" none

    // Levels 1, 2, 1: "one-child" is read as a child of "one", and "two" as a second top-level
    // node.
    const QList<Record> records = {{1, "one"}, {2, "one-child"}, {1, "two"}};
    QTest::newRow("a table") << tableBytes(records) << QStringList{"one", "one-child", "two"} << true << "";
    // Without the header the file is rejected whole; %1 stands for the file's name and is filled
    // in below.
    QTest::newRow("not a table") << QByteArray("hello world") << QStringList{} << false
                                 << "The file %1 has invalid format.";
    // The count says 5 but only two records follow: those two stay in the tree and the table keeps
    // the file's name, with the inconsistency message shown.
    QTest::newRow("damaged after two records")
        << tableBytes(records.first(2), 5) << QStringList{"one", "one-child"} << true
        << "Error reading the file. It contains inconsistent data.";
}

void TestFileCommands::open()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(bool, named);
    QFETCH(QString, message);

    Fixture fx;
    fx.writeFile(QStringLiteral("o.QDZ"), bytes);
    const QString file = fx.path(QStringLiteral("o.QDZ"));
    // The open dialog hands back this path.
    fx.files.queue(file);

    // An empty optional would mean nothing was read; each row here expects a read to have been
    // tried.
    const std::optional<TableReadResult> read = fx.commands.MnOpenTableClick(fx.selection());

    QCOMPARE(fx.files.shown().size(), 1);
    QVERIFY(!fx.files.shown().first().save);
    QCOMPARE(fx.files.shown().first().setup.title, "Open Wexmora file");
    QCOMPARE(treeNames(fx.doc), names);
    // A rejected file leaves the table new, so the caption falls back to Noname.QDZ.
    QCOMPARE(fx.doc.CurrentTableFile, named ? file : QString());
    QCOMPARE(fx.doc.captionText(), QStringLiteral("Wexmora Configuration - [%1]")
                                       .arg(named ? QStringLiteral("o.QDZ") : QStringLiteral("Noname.QDZ")));
    QVERIFY(!fx.doc.IsNodeModified());
    // A read was tried, a failed one included: the window shows it, saves the options, tells
    // the launcher and shows the focused node's values.
    QVERIFY(read);
    QCOMPARE(read->ok, message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(fx.host.scripted.texts().isEmpty());
        QCOMPARE(fx.recent.files, QStringList{file});
    } else {
        // The file name is filled in only where the message has a place for it.
        const QString text = message.contains(QLatin1String("%1")) ? message.arg("o.QDZ") : message;
        QCOMPARE(fx.host.scripted.texts(), QStringList{text});
        QVERIFY(fx.recent.files.isEmpty());
    }
}

void TestFileCommands::openCancelledDialogReadsNothing()
{
    // Cancel in the dialog, then Cancel in the save question: the table stays, the file is
    // not read and the options are not saved.
    for (bool cancelQuestion : {false, true}) {
        Fixture fx;
        fx.named(QStringLiteral("t.QDZ"));
        fx.doc.UpdateCaption(true);
        fx.writeFile(QStringLiteral("o.QDZ"), tableBytes({{1, "other"}}));
        // Without a queued path the open dialog is cancelled; with one, the modified table brings
        // the save question, answered Cancel.
        if (cancelQuestion) {
            fx.files.queue(fx.path(QStringLiteral("o.QDZ")));
            fx.host.scripted.queue(Prompter::Cancel);
        }
        QVERIFY(!fx.commands.MnOpenTableClick(fx.selection()));
        QCOMPARE(treeNames(fx.doc), SixNames);
        QCOMPARE(fx.doc.CurrentTableFile, fx.path(QStringLiteral("t.QDZ")));
        QVERIFY(fx.doc.tableModified());
        QCOMPARE(fx.window.tablesWritten, 0);
        QVERIFY(fx.recent.files.isEmpty());
        // The question comes only after a file was chosen, so a cancelled dialog shows no box at
        // all.
        QCOMPARE(fx.host.scripted.texts().size(), cancelQuestion ? 1 : 0);
    }
}

void TestFileCommands::recentFile()
{
    Fixture fx;
    fx.writeFile(QStringLiteral("r.QDZ"), tableBytes({{1, "recent"}}));
    const QString file = fx.path(QStringLiteral("r.QDZ"));
    // The recent-files entry opens the file directly, without the open dialog.
    const std::optional<TableReadResult> read = fx.commands.MRUMenuClick(file, fx.selection());
    QVERIFY(fx.files.shown().isEmpty());
    QCOMPARE(treeNames(fx.doc), QStringList{"recent"});
    QCOMPARE(fx.doc.CurrentTableFile, file);
    QVERIFY(!fx.doc.tableModified());
    QCOMPARE(fx.recent.files, QStringList{file});
    // A read was tried: the window saves the options and tells the launcher.
    QVERIFY(read && read->ok);
}

void TestFileCommands::recentFileVanished()
{
    Fixture fx;
    // The table is modified, yet no save question is asked: a file that no longer exists stops the
    // command first.
    fx.doc.UpdateCaption(true);
    const QString file = fx.path(QStringLiteral("gone.QDZ"));
    // Nothing happens: the list reports the vanished file itself.
    QVERIFY(!fx.commands.MRUMenuClick(file, fx.selection()));
    QVERIFY(fx.host.scripted.texts().isEmpty());
    QCOMPARE(treeNames(fx.doc), SixNames);
    QVERIFY(fx.doc.tableModified());
    QCOMPARE(fx.window.tablesWritten, 0);

    // The warning about the vanished file is shown only through this separate call.
    fx.commands.MRUFileNotExist(file);
    QCOMPARE(fx.host.scripted.texts(), QStringList{"The file '" + file + "' does not exist."});
    QCOMPARE(fx.host.scripted.boxes().first().kind, Prompter::Kind::Warning);
}

void TestFileCommands::save_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("written");
    // A named table is saved in place; the missing subfolder in the second row makes the write
    // fail.
    QTest::newRow("named table") << "t.QDZ" << true;
    QTest::newRow("write fails") << "missing/t.QDZ" << false;
}

void TestFileCommands::save()
{
    QFETCH(QString, file);
    QFETCH(bool, written);
    Fixture fx;
    fx.named(file);
    fx.doc.UpdateCaption(true);

    // Returns whether the file was written; a named table never opens a dialog.
    QCOMPARE(fx.commands.MnSaveTableClick(), written);

    QVERIFY(fx.files.shown().isEmpty());
    QCOMPARE(names(readTable(fx.path(file))), written ? SixNames : QStringList{});
    // A failed write keeps the modified mark so the changes are not taken as saved.
    QCOMPARE(fx.doc.tableModified(), !written);
    QCOMPARE(fx.doc.CurrentTableFile, fx.path(file));
    // Save alone adds nothing to the recent files.
    QVERIFY(fx.recent.files.isEmpty());
    QCOMPARE(fx.host.scripted.texts(),
             written ? QStringList{} : QStringList{"Error writing file " + fx.path(file) + "."});
    // The tree gets the focus once whether or not the write succeeded.
    QCOMPARE(fx.window.treeFocused, 1);
    // Written or not, the options are saved and the launcher told, and RootNode is no longer
    // selected.
    QCOMPARE(fx.window.tablesWritten, 1);
    QVERIFY(!fx.window.selection.contains(fx.doc.RootNode()));
}

void TestFileCommands::saveAs_data()
{
    // Each row gives the current file, the name typed in the dialog, the file that should be
    // written and whether it was.
    QTest::addColumn<QString>("current");   // the table's file, "" new
    QTest::addColumn<QString>("choice");    // typed in the dialog, "" cancels
    QTest::addColumn<QString>("target");    // the file written to
    QTest::addColumn<bool>("written");

    QTest::newRow("new table, named") << "" << "n.QDZ" << "n.QDZ" << true;
    // A name without an extension gets a lower-case .qdz added.
    QTest::newRow("named without extension") << "t.QDZ" << "plain" << "plain.qdz" << true;
    // No path queued: the dialog is cancelled and nothing is written.
    QTest::newRow("dialog cancelled") << "t.QDZ" << "" << "" << false;
    QTest::newRow("write fails") << "t.QDZ" << "missing/n.QDZ" << "missing/n.QDZ" << false;
}

void TestFileCommands::saveAs()
{
    QFETCH(QString, current);
    QFETCH(QString, choice);
    QFETCH(QString, target);
    QFETCH(bool, written);
    Fixture fx;
    fx.named(current);
    fx.doc.UpdateCaption(true);
    // An empty choice queues nothing, which cancels the dialog.
    if (!choice.isEmpty())
        fx.files.queue(fx.path(choice));
    const QString before = fx.doc.CurrentTableFile;

    QCOMPARE(fx.commands.MnSaveAsTableClick(), written);

    QCOMPARE(fx.files.shown().size(), 1);
    QVERIFY(fx.files.shown().first().save);
    QCOMPARE(fx.files.shown().first().setup.title, "Save Wexmora file as");
    // The dialog starts at the current file, empty for a new table.
    QCOMPARE(fx.files.shown().first().setup.initialFileName, before);
    QCOMPARE(fx.doc.tableModified(), !written);
    if (written) {
        QCOMPARE(names(readTable(fx.path(target))), SixNames);
        QCOMPARE(fx.recent.files, QStringList{fx.path(target)});
        QCOMPARE(fx.doc.CurrentTableFile, fx.path(target));
        QCOMPARE(fx.doc.captionText(), "Wexmora Configuration - [" + QFileInfo(target).fileName() + "]");
    } else {
        QVERIFY(fx.recent.files.isEmpty());
        // A failed write keeps the chosen name so that Save tries it again.
        QCOMPARE(fx.doc.CurrentTableFile, target.isEmpty() ? before : fx.path(target));
    }
    // The old file was never on disk in these rows, and Save As writes only to the chosen target.
    if (!before.isEmpty())
        QVERIFY(!QFile::exists(before));
}

void TestFileCommands::import()
{
    Fixture fx;
    fx.named(QStringLiteral("t.QDZ"));
    fx.writeFile(QStringLiteral("i.QDZ"), tableBytes({{1, "imported"}, {2, "below"}}));
    fx.files.queue(fx.path(QStringLiteral("i.QDZ")));

    // The string argument is passed through as given; the result counts the connections added.
    const std::optional<ImportResult> imported = fx.commands.MnImportClick("TeraTerm colours");
    QVERIFY(imported);
    QCOMPARE(imported->added, 2);

    QCOMPARE(fx.files.shown().size(), 1);
    QVERIFY(!fx.files.shown().first().save);
    QCOMPARE(fx.files.shown().first().setup.title, "Import connections from file");
    // Imported records are appended after the existing connections, in the order the file lists
    // them.
    QCOMPARE(treeNames(fx.doc), SixNames + QStringList({"imported", "below"}));
    // The table is marked modified but keeps its file name and nothing is written.
    QVERIFY(fx.doc.tableModified());
    QCOMPARE(fx.doc.CurrentTableFile, fx.path(QStringLiteral("t.QDZ")));
    QVERIFY(fx.recent.files.isEmpty());
    QCOMPARE(fx.window.tablesWritten, 0);

    // A cancelled dialog imports nothing.
    QVERIFY(!fx.commands.MnImportClick("TeraTerm colours"));
    // Six connections plus the two imported ones: the cancelled import added none.
    QCOMPARE(fx.doc.tree().countBelow(fx.doc.RootNode()), 8);
}

// A selected node needs every ancestor below RootNode for export; when any is missing one
// Ok/Cancel question is asked, RootNode is dropped silently, and top-level nodes need nothing.
void TestFileCommands::expandExportSelection_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("answer");           // to the question; 0 when none is expected
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("after");    // the selection afterwards, in pre-order

    // C sits at level 3, so B and A are added after Ok; Cancel leaves C alone.
    QTest::newRow("level 3 alone, Ok") << QStringList{"C"} << int(Prompter::Ok) << true
                                       << QStringList{"A", "B", "C"};
    QTest::newRow("level 3 alone, Cancel") << QStringList{"C"} << int(Prompter::Cancel) << false
                                           << QStringList{"C"};
    // Two branches missing parents still bring a single question.
    QTest::newRow("two branches, asked once") << QStringList{"C", "F"} << int(Prompter::Ok) << true
                                              << QStringList{"A", "B", "C", "E", "F"};
    QTest::newRow("parent selected, grandparent not") << QStringList{"B", "C"} << int(Prompter::Ok) << true
                                                      << QStringList{"A", "B", "C"};
    QTest::newRow("grandparent selected, parent not") << QStringList{"A", "C"} << int(Prompter::Ok) << true
                                                      << QStringList{"A", "B", "C"};
    // C pulls in A and B; D's parent A is then already there, so nothing more is asked.
    QTest::newRow("an ancestor added for an earlier node") << QStringList{"C", "D"} << int(Prompter::Ok) << true
                                                           << QStringList{"A", "B", "C", "D"};
    // F's parent E is selected already, so no question is asked.
    QTest::newRow("top-level with its child") << QStringList{"E", "F"} << 0 << true << QStringList{"E", "F"};
    QTest::newRow("RootNode is dropped, never added") << QStringList{"root", "A"} << 0 << true
                                                      << QStringList{"A"};
    // Made by Select all, as the view makes it: every node but those left out.
    QTest::newRow("Select all") << QStringList{"every node"} << 0 << true
                                << QStringList{"A", "B", "C", "D", "E", "F"};
    // B left out breaks C's chain, so the question comes even though almost everything was
    // selected.
    QTest::newRow("Select all, a parent left out") << QStringList{"every node", "but B"} << int(Prompter::Ok)
                                                   << true << QStringList{"A", "B", "C", "D", "E", "F"};
    QTest::newRow("Select all, a parent left out, Cancel") << QStringList{"every node", "but B"}
                                                           << int(Prompter::Cancel) << false
                                                           << QStringList{"A", "C", "D", "E", "F"};
}

void TestFileCommands::expandExportSelection()
{
    QFETCH(QStringList, selected);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QStringList, after);
    Fixture fx;
    // Row names map to the fixture's nodes; "root" stands for RootNode.
    const QHash<QString, ConnectionNode *> byName = {{"root", fx.doc.RootNode()}, {"A", fx.a}, {"B", fx.b},
                                                     {"C", fx.c}, {"D", fx.d}, {"E", fx.e}, {"F", fx.f}};
    fx.window.selection.clear();
    TreeSelection given;
    // "every node" builds the selection as Select all does, then each following "but X" entry
    // removes X; section(' ', 1) takes the word after "but".
    if (selected.value(0) == QLatin1String("every node")) {
        QList<ConnectionNode *> every{fx.doc.RootNode()};
        ConnectionTree::forEachBelow(fx.doc.RootNode(), [&every](ConnectionNode *n) { every << n; });
        given = TreeSelection::everyNode(fx.doc.RootNode(), every, fx.doc.tree());
        for (const QString &left : selected.mid(1))
            given = given.without(byName.value(left.section(u' ', 1)));
        // The view's selection mirrors the built one, so the expected list after a Cancel is what
        // was given.
        fx.window.selection = given.nodes();
    } else {
        for (const QString &n : selected)
            fx.window.selection.append(byName.value(n));
        // Otherwise the names are selected in row order and the command gets the view's current
        // selection.
        given = fx.selection();
    }
    if (answer)
        fx.host.scripted.queue(Prompter::Answer(answer));

    // An empty optional means the question was cancelled and nothing is exported.
    const std::optional<TreeSelection> expanded = fx.commands.ExpandExportSelection(given);
    QCOMPARE(expanded.has_value(), result);

    // The view selects what the export takes.
    QCOMPARE(fx.window.selectedNames(), after);
    if (expanded) {
        QStringList exported;
        for (ConnectionNode *n : expanded->nodes())
            exported << QString::fromUtf8(n->data.Name);
        QCOMPARE(exported, after);
    }
    // When an answer was expected, exactly one box must have been shown.
    if (answer) {
        QCOMPARE(fx.host.scripted.boxes().size(), 1);
        const ScriptedPrompter::Box box = fx.host.scripted.boxes().first();
        QCOMPARE(box.kind, Prompter::Kind::Warning);
        QCOMPARE(box.buttons, Prompter::Buttons::OkCancel);
        // The "\r" splits the message into its two lines.
        QCOMPARE(box.text, "Connection can be exported only together with all parent connections it has.\r"
                           "Press Ok to automatically expand your selection.");
    } else {
        QVERIFY(fx.host.scripted.boxes().isEmpty());
    }
}

// The chosen extension decides the format, .kpv in either case giving an exchange file; a name
// without an extension gets .qdz.
void TestFileCommands::exportTable_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("exchange");

    QTest::newRow("table file") << "e.QDZ" << "e.QDZ" << false;
    QTest::newRow("no extension: a table file named .qdz") << "e" << "e.qdz" << false;
    QTest::newRow("lower-case .kpv: an exchange file") << "e.kpv" << "e.kpv" << true;
    QTest::newRow("upper-case .KPV: an exchange file") << "e.KPV" << "e.KPV" << true;
}

void TestFileCommands::exportTable()
{
    QFETCH(QString, choice);
    QFETCH(QString, target);
    QFETCH(bool, exchange);
    Fixture fx;
    fx.named(QStringLiteral("t.QDZ"));
    // C alone at level 3 makes the expansion question come up, which is the one box counted below.
    fx.select({fx.c});
    fx.files.queue(fx.path(choice));

    fx.commands.MnExportClick(fx.selection());

    QCOMPARE(fx.host.scripted.boxes().size(), 1);
    QCOMPARE(fx.files.shown().size(), 1);
    QVERIFY(fx.files.shown().first().save);
    QCOMPARE(fx.files.shown().first().setup.title, "Export selected connections to file");
    QVERIFY(QFile::exists(fx.path(target)));
    if (exchange) {
        QFile f(fx.path(target));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The exchange file carries the version text set in Fixture and one row for each of the
        // three exported connections.
        QVERIFY(bytes.contains("Wexmora Ver.2.8.1"));
        QVERIFY(bytes.contains("[KPV]"));
        QVERIFY(bytes.contains("RowCount=3"));
    } else {
        // The table file holds A, B and C, with C still at level 3.
        const QList<Record> records = readTable(fx.path(target));
        QCOMPARE(names(records), (QStringList{"A", "B", "C"}));
        QCOMPARE(records.at(2).level, 3);
    }
    // The export changes neither the table's file nor its marks nor the recent files.
    QCOMPARE(fx.doc.CurrentTableFile, fx.path(QStringLiteral("t.QDZ")));
    QVERIFY(!fx.doc.tableModified());
    QVERIFY(fx.recent.files.isEmpty());
    QVERIFY(!fx.window.selection.contains(fx.doc.RootNode()));
    // A table file written saves the options and tells the launcher; an exchange file does not.
    QCOMPARE(fx.window.tablesWritten, exchange ? 0 : 1);
}

void TestFileCommands::exportRefusedWritesNothing()
{
    // Cancel in the question: no dialog. A cancelled dialog: nothing written, RootNode
    // unselected all the same.
    for (bool cancelQuestion : {true, false}) {
        Fixture fx;
        // RootNode is dropped and C lacks its parents, so the expansion question is asked either
        // way.
        fx.select({fx.doc.RootNode(), fx.c});
        fx.host.scripted.queue(cancelQuestion ? Prompter::Cancel : Prompter::Ok);
        fx.commands.MnExportClick(fx.selection());
        QCOMPARE(fx.files.shown().size(), cancelQuestion ? 0 : 1);
        // The temp folder holds no files at all, so neither a table nor an exchange file was
        // written.
        QVERIFY(QDir(fx.dir.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(!fx.window.selection.contains(fx.doc.RootNode()));
    }
}

// Each row gives auto-save, the marks, the file, the expected answer and Save As choice, then
// whether the window may close and a file was written.
void TestFileCommands::closeQuestion_data()
{
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("file");          // "" a new table
    QTest::addColumn<int>("answer");            // to the save question, 0 none expected
    QTest::addColumn<QString>("saveAsChoice");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("written");

    const int yes = Prompter::Yes, no = Prompter::No, cancel = Prompter::Cancel;
    QTest::newRow("unmodified") << false << false << "t.QDZ" << 0 << "" << true << false;
    QTest::newRow("unmodified, auto-save") << true << false << "t.QDZ" << 0 << "" << true << false;
    // With auto-save a named, modified table is written without asking.
    QTest::newRow("auto-save, named: saved without a question") << true << true << "t.QDZ" << 0 << ""
                                                                << true << true;
    QTest::newRow("auto-save, new table, Save As named") << true << true << "" << 0 << "s.QDZ" << true
                                                         << true;
    // Auto-save on a new table opens Save As; cancelling it keeps the window open.
    QTest::newRow("auto-save, new table, Save As cancelled") << true << true << "" << 0 << "" << false
                                                             << false;
    // A failed auto-save write keeps the window open as well.
    QTest::newRow("auto-save, write fails") << true << true << "missing/t.QDZ" << 0 << "" << false << false;
    QTest::newRow("ask, Yes") << false << true << "t.QDZ" << yes << "" << true << true;
    QTest::newRow("ask, No") << false << true << "t.QDZ" << no << "" << true << false;
    QTest::newRow("ask, Cancel") << false << true << "t.QDZ" << cancel << "" << false << false;
    QTest::newRow("ask, Yes, Save As cancelled") << false << true << "" << yes << "" << false << false;
    QTest::newRow("ask, Yes, write fails") << false << true << "missing/t.QDZ" << yes << "" << false << false;
}

void TestFileCommands::closeQuestion()
{
    QFETCH(bool, autoSave);
    QFETCH(bool, modified);
    QFETCH(QString, file);
    QFETCH(int, answer);
    QFETCH(QString, saveAsChoice);
    QFETCH(bool, close);
    QFETCH(bool, written);

    // Both entry points run each row and must give the same outcome.
    for (bool viaFormCloseQuery : {false, true}) {
        Fixture fx;
        fx.beforeSaveQuestion(file, modified, answer, saveAsChoice);

        const bool result = viaFormCloseQuery ? fx.commands.FormCloseQuery(autoSave, fx.selection())
                                              : fx.commands.QuerySaveBeforeClose(autoSave, fx.selection());
        QCOMPARE(result, close);

        // Only the questions are kept; a failed write also shows an error box, which would
        // otherwise change the list.
        QStringList questions;
        for (const QString &t : fx.host.scripted.texts())
            if (t.startsWith(QLatin1String("Do you want")))
                questions << t;
        QCOMPARE(questions, answer ? QStringList{saveQuestion(file.isEmpty() ? QStringLiteral("Noname.QDZ")
                                                                             : QStringLiteral("t.QDZ"))}
                                   : QStringList{});
        // A Save As choice is the written file; otherwise it is the table's own file.
        const QString target = saveAsChoice.isEmpty() ? fx.doc.CurrentTableFile : fx.path(saveAsChoice);
        QCOMPARE(!target.isEmpty() && names(readTable(target)) == SixNames, written);
        // The window stays with its table: the launcher is started again when it is not running.
        QCOMPARE(fx.launcherStarts, close ? 0 : 1);
        if (!close)
            QCOMPARE(treeNames(fx.doc), SixNames);
    }
}

void TestFileCommands::closeQuestionAppliesEdits()
{
    // Unapplied edits on a connection: the apply question first, then the save question.
    Fixture fx;
    fx.named(QStringLiteral("t.QDZ"));
    fx.doc.UpdateCaption(true);
    fx.select({fx.b});
    fx.doc.SetNodeModified(true);
    fx.host.scripted.queue(Prompter::Yes);
    fx.host.scripted.queue(Prompter::No);
    // Yes to the apply question and No to the save question still let the window close.
    QVERIFY(fx.commands.QuerySaveBeforeClose(false, fx.selection()));
    QCOMPARE(fx.window.applyCount, 1);
    QCOMPARE(fx.host.scripted.texts(),
             (QStringList{"Do you want to apply the changes you made to  'B' ?", saveQuestion("t.QDZ")}));

    // Cancel in the apply question keeps the window.
    Fixture kept;
    kept.select({kept.b});
    kept.doc.SetNodeModified(true);
    kept.host.scripted.queue(Prompter::Cancel);
    QVERIFY(!kept.commands.QuerySaveBeforeClose(true, kept.selection()));
    QCOMPARE(kept.launcherStarts, 1);
    QVERIFY(kept.doc.IsNodeModified());
}

// Runs the tests under a QCoreApplication without a GUI, so every prompt and dialog has to come
// from the fakes.
QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
