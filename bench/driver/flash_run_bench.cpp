// 4: a whole flash-mode run of the program, with the stand-in flashing tool (fake-esptool as
// esptool on PATH, its control.json set to {"default": {"step_ms": 0}} so it finishes at once)
// and the images on the loopback store, against the same tool run directly plus the three
// downloads by curl. Goal: the program adds less than 100 ms. It needs the recover-and-flash
// operation (start_operation with its worker), which this build does not have yet, so the row
// says so instead of showing a figure.

#include "measurements.h"

QList<ResultRow> measure_flash_run(const BenchContext &)
{
    return {{QStringLiteral("4"), QStringLiteral("flash-mode run, tool finishing at once"),
             QStringLiteral("not measured: needs the flash operation"),
             QStringLiteral("fake-esptool run directly + 3 × curl"), QStringLiteral("—"),
             QStringLiteral("adds < 100 ms"), std::nullopt}};
}
