#pragma once

#include "cli/progress_output.h"
#include "device/start_check.h"

#include <QJsonObject>
#include <QList>

#include <optional>

class BoardRecord;
class QTextStream;
struct CliRequest;
struct ProgramContext;

// The release the request names, or the window's default choice; nothing, after saying why on
// `err`, when the catalogue has no such release.
std::optional<QJsonObject> chosen_release(const CliRequest &request,
                                          const QList<QJsonObject> &releases, QTextStream &err);

// Live lines on a terminal that has room for `board_count` of them, plain lines on a pipe, JSON
// when asked for.
OutputStyle output_style(const CliRequest &request, const ProgramContext &context, int board_count);

// What a write of boards needs before a byte is downloaded: the record opened into `record`, the
// log folder writable and a fitting flashing tool. The exit status after saying why on the error
// stream, or nothing when the run can go on.
std::optional<int> refusal_before_download(const CliRequest &request, ProgramContext &context,
                                           BoardRecord &record);

// How each board's start-up is listened to after its write; not at all with --no-start-check.
std::optional<StartCheckSettings> start_check_settings(const CliRequest &request,
                                                       const ProgramContext &context);

// "flash" and "recover": checks everything that can be checked before a byte is downloaded
// (the boards, the log folder, the configuration, the release), then writes the release to
// every board at once.
int write_boards(const CliRequest &request, ProgramContext &context);
