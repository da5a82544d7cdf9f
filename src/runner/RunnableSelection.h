#pragma once

#include "table/TreeSelection.h"

#include <QtGlobal>

#include <optional>

class ConnectionTree;

// SelectionHasRunnableMacros for the window's selection, asked on every refresh of the
// commands: worked out again only when the selection or a record changed, so that a
// selection of a million connections costs a refresh nothing while it stays. A selection
// made from the one asked last by leaving nodes out keeps a yes: each of its nodes had one.
class RunnableSelection
{
public:
    bool ask(const TreeSelection &selection, const ConnectionTree &tree);

private:
    std::optional<TreeSelection> m_asked;
    quint64 m_recordChanges = 0;
    bool m_answer = false;
};
