#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>

// Everything that can go wrong with an operation, as the soak stages it, plus success.
enum class Fault {
    RefusedConnection,
    TlsFailure,
    StallBeforeHead,
    StallMidImage,
    ResetMidImage,
    ShortBody,
    Status403,
    Status404,
    Status400WithJson,
    Status500,
    DamagedImage,
    ToolMissing,
    ToolExit1,
    ToolExit2,
    ToolKilled,
    EraseFailure,
    WriteFailure,
    Success,
};

// A fault and the one result dialog it must end in.
struct FaultKind {
    Fault fault;
    QString name;
    bool success;
    // Matches the dialog's whole text. Most faults have one exact text; a connection broken
    // mid-image has two, as Qt notices the break either while reading or only at the end.
    QRegularExpression message;
    // The text shown in the table.
    QString expected_text;
};

// Every fault the soak draws from, in the table's order.
const QList<FaultKind> &fault_kinds();

// One run as drawn from the seed: the fault and where it strikes.
struct SoakRun {
    const FaultKind *kind = nullptr;
    QString mode;
    // The image (index into FILES) a store fault strikes.
    int image = 0;
    // Where a write failure stops: the file of the write command (the last one is the blank
    // OTA data) and how far into it.
    int fail_file = 0;
    int fail_percent = 0;
    // How long after it has started a hanging tool is killed.
    int kill_after_ms = 0;
};

SoakRun draw_run(QRandomGenerator &random);

// How many times the flashing tool is started in the run.
int expected_tool_runs(const SoakRun &run);

// "reset mid-image (partitions), recover"
QString describe(const SoakRun &run);
