#pragma once

#include "core/user_facing_error.h"
#include "device/tool_outcome.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;
class RedirectText;

// A tool run of an operation that did not complete: the fixed failure text as the message, and
// what to do when the tool's output named a known cause.
class ToolRunError : public UserFacingError {
public:
    ToolRunError(QString message, std::optional<QString> advice)
        : UserFacingError(std::move(message))
        , what_to_do(std::move(advice))
    {
    }

    const std::optional<QString> &advice() const noexcept { return what_to_do; }

private:
    std::optional<QString> what_to_do;
};

// Receives the tool's output in pieces that end at a line end ("\n" or "\r"), so a percentage is
// never split between two pieces; a tail without a line end follows after a short quiet moment.
using OutputSink = std::function<void(const QString &piece)>;

// The flashing tool to run: an esptool shipped in the base directory first, then esptool and
// esptool.py on PATH; nothing when there is none.
std::optional<QString> find_esptool();

// Runs the flashing tool with `args`, passed as they are (never through a shell), with its
// standard output and error merged into `sink`. Blocks until the tool has ended; call it from a
// background thread.
ToolOutcome run_tool(const QStringList &args, const OutputSink &sink);

// Runs the tool for an operation, its output going to `sink`. Returns on success; throws
// ToolRunError ("esptool exited with code N", "esptool failed: ...") otherwise.
void run_esptool(const QStringList &args, RedirectText &sink);

// Asks the flashing tool for its version ("esptool version") without waiting for the answer:
// `answer` is called later on `context`'s thread with the version, or with nothing when there is
// no tool or it cannot tell. Nothing is called once `context` is gone.
void ask_esptool_version(QObject *context, std::function<void(std::optional<QString>)> answer);

// The version in what "esptool version" printed ("esptool v5.3.1" then "5.3.1"): its last line.
std::optional<QString> esptool_version_from_output(const QString &output);
