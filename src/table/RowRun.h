#pragma once

class ConnectionNode;

// Rows First to Last of Parent's children: neighbours in the tree and in a view.
struct RowRun
{
    const ConnectionNode *parent = nullptr;
    int first = 0;
    int last = 0;

    bool operator==(const RowRun &) const = default;
};
