#pragma once

#include <QList>
#include <QtGlobal>

// What this process holds from the system, counted from /proc: what a soak must find back at
// its starting level once the work has ended.
struct ProcessCensus {
    int open_files = 0;
    int threads = 0;

    bool operator==(const ProcessCensus &) const = default;
};

ProcessCensus take_census();

// The processes whose parent is this one, ended but not yet reaped (zombies) included.
QList<qint64> child_processes();
