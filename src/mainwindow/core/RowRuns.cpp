#include "mainwindow/core/RowRuns.h"

#include "table/ConnectionTree.h"

std::vector<RowRun> RowRunsBetween(const ConnectionNode *top, const ConnectionNode *bottom, const RowBelow &below)
{
    std::vector<RowRun> runs;
    if (!top || !bottom)
        return runs;
    // The runs of the branches above the run being walked, waiting for their rows after it.
    std::vector<RowRun> outer;
    RowRun run{top->parent(), top->row(), top->row()};
    for (const ConnectionNode *row = top; row != bottom;) {
        row = below(row);
        if (!row)
            break;
        for (;;) {
            const ConnectionNode *parent = row->parent();
            if (parent == run.parent) {
                if (row->row() - run.last == 1) {
                    run.last = row->row();
                } else {
                    runs.push_back(run);
                    run = {parent, row->row(), row->row()};
                }
                break;
            }
            // The first child of the row above: its branch's run waits for the rows after them.
            if (parent && parent->parent() == run.parent && parent->row() == run.last) {
                outer.push_back(run);
                run = {parent, row->row(), row->row()};
                break;
            }
            runs.push_back(run);
            if (outer.empty()) {
                run = {parent, row->row(), row->row()};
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
