/*
 * Keeps one answer of SelectionHasRunnableMacros, with the selection and the tree's record-change
 * count it was worked out for.
 */
#include "runner/RunnableSelection.h"

#include "runner/MacroRunner.h"
#include "table/ConnectionTree.h"

bool RunnableSelection::ask(const TreeSelection &selection, const ConnectionTree &tree)
{
    // The answer is reused when no record changed and the selection lies within the asked one. A
    // yes holds for any part of it. A no holds only for the same selection, each being part of the
    // other.
    const bool known = m_asked && m_recordChanges == tree.recordChanges()
        && selection.isPartOf(*m_asked) && (m_answer || m_asked->isPartOf(selection));
    if (!known) {
        m_answer = SelectionHasRunnableMacros(selection.nodes());
        m_asked = selection;
        m_recordChanges = tree.recordChanges();
    }
    return m_answer;
}
