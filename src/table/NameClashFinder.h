#pragma once

#include "table/SiblingNameTable.h"

#include <QByteArrayView>
#include <QVarLengthArray>

class ConnectionNode;

// Whether two of a group's children that are not separators have one name. The finder keeps
// its room between groups: a reader checking every group as it builds them allocates for the
// largest alone.
class NameClashFinder
{
public:
    bool clash(const ConnectionNode *parent);

private:
    // Compared with each other below this many names; hashed from here on.
    static constexpr qsizetype Few = 16;

    QVarLengthArray<QByteArrayView, Few> m_names;
    SiblingNameTable m_counts;
};
