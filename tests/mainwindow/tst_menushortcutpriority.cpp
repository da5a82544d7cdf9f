#include "mainwindow/MenuShortcutPriority.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window whose focused line edit wants Ctrl+Z for its own undo, with "abc" typed in it.
struct Window
{
    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        layout->addWidget(edit);
        new MenuShortcutPriority(&window);
        window.show();
        window.activateWindow();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("abc"));
    }

    // A command of the window that counts its runs.
    QAction *command(const QKeySequence &key)
    {
        auto *a = new QAction(QStringLiteral("command"), &window);
        a->setShortcut(key);
        QObject::connect(a, &QAction::triggered, a, [this] { ++runs; });
        window.addAction(a);
        return a;
    }

    // Who took Ctrl+Z: "command", "control" (the line edit undid the typing) or "nobody".
    QString pressCtrlZ()
    {
        const int before = runs;
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        if (runs != before)
            return edit->text() == QLatin1String("abc") ? QStringLiteral("command") : QStringLiteral("both");
        return edit->text() == QLatin1String("abc") ? QStringLiteral("nobody") : QStringLiteral("control");
    }

    QWidget window;
    QLineEdit *edit = nullptr;
    int runs = 0;
};

enum class Change { Add, Delete, MoveShortcut, Disable, AddToMenuEnabledOnShow };

} // namespace

Q_DECLARE_METATYPE(Change)

class TestMenuShortcutPriority : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window's commands change after keys were typed (the window is asked on every key):
    // the next key finds the commands as they are now.
    void keyGoesToTheCommandsAsTheyAreNow_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("taker");
        QTest::newRow("a command added") << Change::Add << "command";
        QTest::newRow("the command deleted") << Change::Delete << "control";
        QTest::newRow("a command's key changed to it") << Change::MoveShortcut << "command";
        QTest::newRow("the command disabled") << Change::Disable << "control";
        QTest::newRow("a menu item its menu enables") << Change::AddToMenuEnabledOnShow << "command";
    }

    void keyGoesToTheCommandsAsTheyAreNow()
    {
        QFETCH(Change, change);
        QFETCH(QString, taker);
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QPointer<QAction> ctrlZ = change == Change::Delete || change == Change::Disable
            ? w.command(QKeySequence(Qt::CTRL | Qt::Key_Z))
            : nullptr;
        QAction *ctrlY = w.command(QKeySequence(Qt::CTRL | Qt::Key_Y));
        // Keys the window has been asked about before the change.
        QTest::keyClick(w.edit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.runs, 1);
        if (ctrlZ)
            QCOMPARE(w.pressCtrlZ(), QStringLiteral("command"));
        w.runs = 0;

        QMenu menu;
        switch (change) {
        case Change::Add:
            w.command(QKeySequence(Qt::CTRL | Qt::Key_Z));
            break;
        case Change::Delete:
            delete ctrlZ.data();
            break;
        case Change::MoveShortcut:
            ctrlY->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
            break;
        case Change::Disable:
            ctrlZ->setEnabled(false);
            break;
        case Change::AddToMenuEnabledOnShow: {
            // A menu works out its items' states as it opens: the key asks it first.
            QAction *item = w.command(QKeySequence(Qt::CTRL | Qt::Key_Z));
            item->setEnabled(false);
            menu.addAction(item);
            QObject::connect(&menu, &QMenu::aboutToShow, item, [item] { item->setEnabled(true); });
            break;
        }
        }
        QCOMPARE(w.pressCtrlZ(), taker);
    }
};

QTEST_MAIN(TestMenuShortcutPriority)
#include "tst_menushortcutpriority.moc"
