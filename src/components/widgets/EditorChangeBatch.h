#pragma once

#include <QMetaObject>

class QsciScintilla;

// Changes made to an editor while a batch lives are told to the editor's listeners once, when
// it ends, as one textChanged (and linesChanged when the line count moved).
// The component answers each notification after text went in or out by counting, for its
// accessibility interface, the characters in front of the change: every change in a long
// macro costs the macro's length, and a run of many changes (a key, a replace all) costs that
// many times over. A batch leaves those notifications out and keeps the ones sent before each
// change, which tell the same positions, lengths and text and are the ones the window's
// trackers follow. A screen reader that listens gets every notification, whatever they cost;
// a batch inside another leaves the telling to the outer one.
class EditorChangeBatch
{
public:
    explicit EditorChangeBatch(QsciScintilla &editor);
    ~EditorChangeBatch();
    EditorChangeBatch(const EditorChangeBatch &) = delete;
    EditorChangeBatch &operator=(const EditorChangeBatch &) = delete;

private:
    QsciScintilla &m_editor;
    bool m_holding = false;
    long m_mask = 0;
    long m_lines = 0;
    bool m_changed = false;
    QMetaObject::Connection m_watch;
};
