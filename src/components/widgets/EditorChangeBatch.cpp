#include "components/widgets/EditorChangeBatch.h"

#include "platform/widgets/QsciIncludes.h"

#include <QAccessible>

namespace {

// A notification is sent when any of its bits is in the mask: the flags every change carries
// are left out with the two kinds, and the kinds kept still arrive with their flags.
constexpr long AfterChangeNotifications = QsciScintilla::SC_MOD_INSERTTEXT | QsciScintilla::SC_MOD_DELETETEXT
    | QsciScintilla::SC_PERFORMED_USER | QsciScintilla::SC_PERFORMED_UNDO | QsciScintilla::SC_PERFORMED_REDO
    | QsciScintilla::SC_MULTISTEPUNDOREDO | QsciScintilla::SC_LASTSTEPINUNDOREDO
    | QsciScintilla::SC_MULTILINEUNDOREDO | QsciScintilla::SC_STARTACTION;

constexpr long BeforeChangeNotifications = QsciScintilla::SC_MOD_BEFOREINSERT | QsciScintilla::SC_MOD_BEFOREDELETE;

} // namespace

EditorChangeBatch::EditorChangeBatch(QsciScintilla &editor) : m_editor(editor)
{
    m_mask = m_editor.SendScintilla(QsciScintilla::SCI_GETMODEVENTMASK);
    // An outer batch holds them already; without the notifications before each change there
    // is no telling whether one was made.
    if (QAccessible::isActive() || !(m_mask & QsciScintilla::SC_MOD_INSERTTEXT)
        || (m_mask & BeforeChangeNotifications) != BeforeChangeNotifications)
        return;
    m_holding = true;
    m_lines = m_editor.SendScintilla(QsciScintilla::SCI_GETLINECOUNT);
    m_watch = QObject::connect(&m_editor, &QsciScintillaBase::SCN_MODIFIED, &m_editor, [this](int, int type) {
        if (type & BeforeChangeNotifications)
            m_changed = true;
    });
    m_editor.SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK,
                           static_cast<unsigned long>(m_mask & ~AfterChangeNotifications));
}

EditorChangeBatch::~EditorChangeBatch()
{
    if (!m_holding)
        return;
    m_editor.SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, static_cast<unsigned long>(m_mask));
    QObject::disconnect(m_watch);
    // Once the changes are made, as the component tells them.
    if (m_changed) {
        Q_EMIT m_editor.textChanged();
        if (m_editor.SendScintilla(QsciScintilla::SCI_GETLINECOUNT) != m_lines)
            Q_EMIT m_editor.linesChanged();
    }
}
