#pragma once

#include "table/RowRun.h"

#include <functional>
#include <optional>
#include <vector>

// A row of a view: the parent's child at Row. Named so, a row is walked without reading the
// node it shows.
struct ShownRow
{
    const ConnectionNode *parent = nullptr;
    int row = 0;

    bool operator==(const ShownRow &) const = default;
};

// The row a tree view shows below Row, or none below its last row.
using RowBelow = std::function<std::optional<ShownRow>(ShownRow row)>;

// The runs the shown rows from Top down to Bottom fall into, in the order a tree view's range
// selection lists them: a run as the walk leaves it for a row further out, the run being
// walked at the end, then those it interrupted, outermost first. A branch's rows after its
// open children go on with the run they began; rows apart under one parent (a hidden row
// between) begin a new run. Each row costs a few comparisons and no read of its node: a
// selection from the top of a large open tree to its bottom makes one range per run, never
// one per row.
std::vector<RowRun> RowRunsBetween(ShownRow top, ShownRow bottom, const RowBelow &below);
