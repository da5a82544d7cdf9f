#include "mainwindow/core/RowRuns.h"

#include "table/ConnectionTree.h"

std::vector<RowRun> RowRunsBetween(ShownRow top, ShownRow bottom, const RowBelow &below)
{
    std::vector<RowRun> runs;
    if (!top.parent || !bottom.parent)
        return runs;
    // The runs of the branches above the run being walked, waiting for their rows after it.
    std::vector<RowRun> outer;
    RowRun run{top.parent, top.row, top.row};
    for (std::optional<ShownRow> at = top; !(*at == bottom);) {
        at = below(*at);
        if (!at)
            break;
        const ConnectionNode *parent = at->parent;
        for (;;) {
            if (parent == run.parent) {
                if (at->row - run.last == 1) {
                    run.last = at->row;
                } else {
                    runs.push_back(run);
                    run = {parent, at->row, at->row};
                }
                break;
            }
            // The first child of the row above: its branch's run waits for the rows after them.
            if (parent->parent() == run.parent && parent->row() == run.last) {
                outer.push_back(run);
                run = {parent, at->row, at->row};
                break;
            }
            runs.push_back(run);
            if (outer.empty()) {
                run = {parent, at->row, at->row};
                break;
            }
            // Back out of a branch: the row may go on with the run of the branch's parent.
            run = outer.back();
            outer.pop_back();
        }
    }
    runs.push_back(run);
    runs.insert(runs.end(), outer.cbegin(), outer.cend());
    return runs;
}
