#pragma once

#include "soak/soak_faults.h"

#include <QMap>
#include <QString>

// The soak's tally: for each fault, how many runs drew it, how many of them ended as they must,
// and the results they ended in.
class OutcomeTable {
public:
    void record(Fault fault, const QString &outcome, bool passed);
    int failures() const;
    // One row per fault with its expected result, runs, passes and failures.
    QString text() const;
    // Each fault's results as seen, with how often each came.
    QString outcomes_text() const;

private:
    struct Tally {
        int runs = 0;
        int passes = 0;
        QMap<QString, int> outcomes;
    };
    QMap<Fault, Tally> tallies;
};
