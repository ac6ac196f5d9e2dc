#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// What the program is asked to do, read from its command line.
enum class Command { Ports, Versions, Flash, Recover, ChipId, Reboot, Monitor, Info, Check };

struct CliRequest {
    Command command = Command::Ports;
    bool json = false;
    // The release to write, by menu label or version; the window's default choice when absent.
    std::optional<QString> version;
    // Device names in the order given, as given; exactly one for chip-id, reboot, monitor
    // and info.
    QStringList ports;
    bool all_boards = false;
    // The boards --all-boards found are written without asking.
    bool yes = false;
    // Where each board's full tool output goes; nowhere when empty.
    QString log_dir;
    // Station mode: every board is written as it is plugged in, until the user stops the program.
    bool watch = false;
    // The file that gets a line per finished board; none when empty.
    QString record;
    // Whether each board's start-up is listened to after its write.
    bool start_check = true;
    // Each board's running version is read from its start-up before it is written.
    bool read_first = false;
};

// A command line answered without doing anything: help and the version (status 0, for standard
// output), or a usage error (status 2, for standard error).
struct ImmediateAnswer {
    QString text;
    int exit_status = 0;
};

// `arguments` as QCoreApplication::arguments() gives them, the program's name first.
std::variant<CliRequest, ImmediateAnswer> parse_command_line(const QStringList &arguments);

// The exit statuses that scripts tell outcomes apart by.
inline constexpr int EXIT_SUCCEEDED = 0;
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_USAGE = 2;
inline constexpr int EXIT_INTERRUPTED = 130;
