/*
 * Prints the bench's rows as a Markdown table: a header, a separator line, then a line per row in
 * the order given.
 */
#include "result_table.h"

#include <QStringList>

#include <cstdio>

namespace {

// An empty optional means there was no goal to meet, which is different from a missed one.
QString verdict(const std::optional<bool> &met)
{
    if (!met)
        return QStringLiteral("—");
    return *met ? QStringLiteral("yes") : QStringLiteral("**no**");
}

void print_line(const QStringList &cells)
{
    std::printf("| %s |\n", qPrintable(cells.join(QStringLiteral(" | "))));
}

} // namespace

void print_table(const QList<ResultRow> &rows)
{
    print_line({QStringLiteral("#"), QStringLiteral("What"), QStringLiteral("Kestova Utility"),
                QStringLiteral("Against"), QStringLiteral("Side by side"), QStringLiteral("Goal"),
                QStringLiteral("Met")});
    // Must stay as many as the header's cells, or Markdown renderers see no table.
    print_line(QStringList(7, QStringLiteral("---")));
    for (const ResultRow &row : rows) {
        print_line({row.item, row.what, row.program, row.contender, row.side_by_side, row.goal,
                    verdict(row.met)});
    }
}
