#pragma once

#include <QString>

#include <optional>

// What a test asks of the next runs, read from control.json in the state directory at the start
// of every run. The file is optional; all of it and every key in it may be left out:
//
//   {
//     "default":     { ...keys... },   used for a command that has no object of its own
//     "erase_flash": { ...keys... },
//     "write_flash": { ...keys... },
//     "chip-id":     { ...keys... }
//   }
//
// A command's own object is used instead of "default", not merged with it, so "chip-id": {}
// lets chip-id behave normally while every other command follows "default". Keys, each taking
// effect at its own point of the run:
//   "no_such_port": true   the port cannot be opened (the real tool's message), status 2
//   "port_error": "permission", "busy" or "locked"
//                          the port cannot be opened for that reason: no rights on it, another
//                          program holds it open, another program has locked it (the real
//                          tool's message on Linux for each), status 2
//   "no_answer": true      "Connecting..." then a line of dots, one every 100 ms, then the
//                          real tool's "Failed to connect" error, status 2
//   "dots": N              how many dots no_answer prints (default 10)
//   "exit": N              after the opening lines (connected, stub running), end with status N;
//                          0 ends there as a success without touching the flash, any other N
//                          first prints "A fatal error occurred: ..."
//   "hang": true           after the opening lines, sleep until killed
//   "stall_ms": T          pause T ms once the work has begun (before the first progress line;
//                          for erase_flash between "Erasing flash memory" and its end)
//   "fail_at_percent": P   write_flash: write and report the file named by "fail_file" up to
//                          P % (0 to 100), then stop with a fatal error, status 2
//   "fail_file": K         which file fail_at_percent cuts, counted from 0 in command order
//                          (default 0)
//   "step_ms": T           pause between progress lines (default 5; 0 runs at full speed)
//   "message": "text"      the text after "A fatal error occurred: " for exit and
//                          fail_at_percent
//   "mac": "60:f9:12:ab:cd:ef"
//                          the board's base MAC address, six lower-case hex pairs (default
//                          60:f9:12:34:56:78), which the MAC lines show
//   "restart_gone_ms": T   at the hard reset, the board's USB interface restarts as the real
//                          board's does: the node that --port names (a file a test made) is
//                          moved away and comes back T ms later, after the tool has ended
// A key the stand-in does not know, or a value of the wrong kind, stops the run with status 3
// and a message naming it, so that a mistyped control cannot pass for a staged failure.
struct CommandControl {
    bool no_such_port = false;
    QString port_error;
    bool no_answer = false;
    int dots = 10;
    std::optional<int> exit_status;
    bool hang = false;
    int stall_ms = 0;
    std::optional<double> fail_at_percent;
    int fail_file = 0;
    int step_ms = 5;
    QString message;
    QString mac = QStringLiteral("60:f9:12:34:56:78");
    std::optional<int> restart_gone_ms;
};

struct ControlResult {
    CommandControl control;
    QString error; // empty when the file was absent or read well
};

// command_key is "erase_flash", "write_flash" or "chip-id".
ControlResult read_control(const QString &path, const QString &command_key);
