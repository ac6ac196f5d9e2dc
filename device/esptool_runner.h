#pragma once

#include "core/user_facing_error.h"
#include "device/tool_outcome.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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
// esptool.py in PATH's absolute folders; nothing when there is none.
std::optional<QString> find_esptool();

// Runs the flashing tool with `args`, passed as they are (never through a shell), with its
// standard output and error merged into `sink`, in a private directory and with a configuration
// of the program's own (device/tool_workplace.h): file names in `args` must be absolute. Blocks
// until the tool has ended; call it from a background thread.
ToolOutcome run_tool(const QStringList &args, const OutputSink &sink);

// Runs the tool for an operation, its output going to `sink`. Returns on success; throws
// ToolRunError ("esptool exited with code N", "esptool failed: ...") otherwise.
void run_esptool(const QStringList &args, RedirectText &sink);

// Asks `program` "esptool version", run as run_tool runs it, and waits for the answer: the version
// it gives, or nothing when it cannot tell (it failed, or gave no answer within 20 seconds). Call
// it from a thread that may wait; device/esptool_check.h keeps the answer for the program's run.
std::optional<QString> ask_esptool_version(const QString &program);
