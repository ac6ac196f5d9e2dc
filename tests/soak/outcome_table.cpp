/*
 * Counts how the soak's runs ended and lays the counts out as plain text. record() alone changes
 * the tallies; the other methods only read them. Both reports walk fault_kinds() instead of the
 * tallies, so rows keep that list's order, and a fault never drawn still gets a row of zeroes in
 * text() but is left out of outcomes_text().
 */
#include "soak/outcome_table.h"

#include <QStringList>

namespace {

// Results are shown on one line each; the success text has a line break.
QString one_line(const QString &text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString expected_result(const FaultKind &kind)
{
    return (kind.success ? QStringLiteral("Success: ") : QStringLiteral("Error: ")) +
           one_line(kind.expected_text);
}

} // namespace

void OutcomeTable::record(Fault fault, const QString &outcome, bool passed)
{
    // The first run of a fault creates its tally here; the reports use value(), which gives an
    // empty one without storing it.
    Tally &tally = tallies[fault];
    ++tally.runs;
    if (passed)
        ++tally.passes;
    ++tally.outcomes[one_line(outcome)];
}

int OutcomeTable::failures() const
{
    int total = 0;
    for (const Tally &tally : tallies)
        total += tally.runs - tally.passes;
    return total;
}

QString OutcomeTable::text() const
{
    qsizetype name_width = 0;
    qsizetype expected_width = 0;
    for (const FaultKind &kind : fault_kinds()) {
        name_width = qMax(name_width, kind.name.size());
        expected_width = qMax(expected_width, expected_result(kind).size());
    }
    const auto row = [&](const QString &fault, const QString &expected, const QString &runs,
                         const QString &passes, const QString &failures) {
        // A negative width pads on the right, a positive one on the left; longer text is not cut.
        return QStringLiteral("%1  %2  %3  %4  %5\n")
            .arg(fault, -static_cast<int>(name_width))
            .arg(expected, -static_cast<int>(expected_width))
            .arg(runs, 5)
            .arg(passes, 6)
            .arg(failures, 6);
    };

    QString table = row(QStringLiteral("fault"), QStringLiteral("expected result"),
                        QStringLiteral("runs"), QStringLiteral("passed"), QStringLiteral("failed"));
    // Summed over the listed kinds, so it agrees with failures() only while each recorded fault is
    // in fault_kinds().
    Tally total;
    for (const FaultKind &kind : fault_kinds()) {
        const Tally tally = tallies.value(kind.fault);
        total.runs += tally.runs;
        total.passes += tally.passes;
        table += row(kind.name, expected_result(kind), QString::number(tally.runs),
                     QString::number(tally.passes), QString::number(tally.runs - tally.passes));
    }
    table += row(QStringLiteral("all"), QString(), QString::number(total.runs),
                 QString::number(total.passes), QString::number(total.runs - total.passes));
    return table;
}

QString OutcomeTable::outcomes_text() const
{
    QString text;
    for (const FaultKind &kind : fault_kinds()) {
        const Tally tally = tallies.value(kind.fault);
        if (tally.runs == 0)
            continue;
        text += kind.name + QLatin1Char('\n');
        // Ordered by result text, not by count. The count is filled in first, so a percent sign in
        // the result cannot be taken for a marker.
        for (auto outcome = tally.outcomes.cbegin(); outcome != tally.outcomes.cend(); ++outcome)
            text += QStringLiteral("  %1 x %2\n").arg(outcome.value(), 4).arg(outcome.key());
    }
    return text;
}
