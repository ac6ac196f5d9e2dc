#pragma once

#include "result_table.h"

#include <QList>
#include <QString>

// What every measurement needs: the programs it starts and how many rounds it takes.
struct BenchContext {
    QString app_window_probe;
    QString bare_window_probe;
    QString plain_window_probe;
    QString download_probe;
    QString log_pipeline_probe;
    QString flash_run_probe;
    QString console_flood_probe;
    QString fake_store_program;
    QString fake_esptool_program;
    QString flash_program;
    // kestova-flash watching a folder of the bench's own in place of /dev.
    QString station_program;
    // The flashing tool's write transcript, replayed into the log.
    QString write_transcript;
    // Rounds per figure; the contenders take turns within each, and the median is shown.
    int rounds = 5;
};

// 1a to 1f: the program's start, idle memory and idle processor time against a bare Qt window,
// and a plain window with the same controls and texts against the bare one.
QList<ResultRow> measure_startup(const BenchContext &context);
// 2a, 2b, 2c: downloads from the stand-in store against curl, their memory, and downloads with
// every image hashed against curl and sha256sum.
QList<ResultRow> measure_downloads(const BenchContext &context);
// 3a, 3b: the log pipeline's pace, drain ticks and memory.
QList<ResultRow> measure_log_pipeline(const BenchContext &context);
// 3c to 3f: the board console flooded by a board, with and without line ends, its drain ticks
// and memory.
QList<ResultRow> measure_console_flood(const BenchContext &context);
// 4: a whole flash-mode run against the flashing tool run directly plus curl.
QList<ResultRow> measure_flash_run(const BenchContext &context);

// 5: kestova-flash writing one release to many boards at once.
QList<ResultRow> measure_scale(const BenchContext &context);
// 6: a station taking 200 boards that arrive 8 at a time, against a shell loop.
QList<ResultRow> measure_station(const BenchContext &context);
