#pragma once

#include <QList>
#include <QString>

#include <optional>

// One line of the bench's table.
struct ResultRow {
    QString item;
    QString what;
    // The program's figure and, where there is one, the contender's, taken in the same run.
    QString program;
    QString contender;
    // The two side by side (a ratio or a difference), or the figure the goal is about.
    QString side_by_side;
    QString goal;
    // Nothing where the figure is only printed.
    std::optional<bool> met;
};

// The rows as one Markdown table on standard output.
void print_table(const QList<ResultRow> &rows);
