#pragma once

#include "cli/progress_output.h"
#include "device/start_check.h"

#include <QJsonObject>
#include <QList>

#include <memory>
#include <optional>
#include <variant>

class BoardRecord;
class ReleaseManager;
class QTextStream;
struct CliRequest;
struct ProgramContext;

// Live lines on a terminal that has room for `board_count` of them, plain lines on a pipe, JSON
// when asked for.
OutputStyle output_style(const CliRequest &request, const ProgramContext &context, int board_count);

// The release a write of boards takes and the store it comes from.
struct ReleaseToWrite {
    std::shared_ptr<const ReleaseManager> store;
    QJsonObject release;
};

// What a write of boards needs before a byte is downloaded: the record opened into `record`, the
// log folder writable, a fitting flashing tool, the store's catalogue and the release asked for
// in it. Otherwise the exit status, after saying why on the error stream.
std::variant<ReleaseToWrite, int> release_to_write(const CliRequest &request,
                                                   ProgramContext &context, BoardRecord &record);

// How each board's start-up is listened to after its write; not at all with --no-start-check.
std::optional<StartCheckSettings> start_check_settings(const CliRequest &request,
                                                       const ProgramContext &context);

// How each board's running version is read before its write; not at all without --read-first.
std::optional<StartCheckSettings> read_first_settings(const CliRequest &request,
                                                      const ProgramContext &context);

// "flash" and "recover": checks everything that can be checked before a byte is downloaded
// (the boards, the log folder, the configuration, the release), then writes the release to
// every board at once.
int write_boards(const CliRequest &request, ProgramContext &context);
