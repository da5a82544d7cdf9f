#pragma once

#include "table/RowRun.h"

#include <functional>
#include <vector>

// The row a tree view shows below Row, or null below its last row.
using RowBelow = std::function<const ConnectionNode *(const ConnectionNode *row)>;

// The runs the shown rows from Top down to Bottom fall into, in the order a tree view's range
// selection lists them: a run as the walk leaves it for a row further out, the run being
// walked at the end, then those it interrupted, outermost first. A branch's rows after its
// open children go on with the run they began; rows apart under one parent (a hidden row
// between) begin a new run. Each row costs a few comparisons: a selection from the top of a
// large open tree to its bottom makes one range per run, never one per row.
std::vector<RowRun> RowRunsBetween(const ConnectionNode *top, const ConnectionNode *bottom, const RowBelow &below);
