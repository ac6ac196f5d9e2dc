#pragma once

#include <QString>

#include <optional>

// How one run of the flashing tool ended.
struct ToolOutcome {
    enum class Kind {
        // Ended with exit status 0.
        Completed,
        // Ended with a non-zero exit status.
        Exited,
        // Did not start, or stopped without an exit status of its own (a signal, a crash).
        Failed,
    };

    Kind kind = Kind::Completed;
    int exit_status = 0;
    QString error;
    // What to do about it, for an exit whose output names a known cause.
    std::optional<QString> advice;

    static ToolOutcome completed() { return {}; }
    static ToolOutcome exited(int status, std::optional<QString> advice = std::nullopt)
    {
        return {Kind::Exited, status, {}, std::move(advice)};
    }
    static ToolOutcome failed(QString error) { return {Kind::Failed, 0, std::move(error), {}}; }
};
