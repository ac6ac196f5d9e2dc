#pragma once

#include "fake_esptool/console.h"
#include "fake_esptool/control.h"
#include "fake_esptool/invocation.h"
#include "fake_esptool/state_dir.h"

#include <QByteArray>
#include <QFile>

#include <optional>

// One run of an accepted command against the simulated ESP32-C6: what the real tool would print
// for it, the changes to the flash file, and the failures that the control asks for.
class Board {
public:
    Board(const Invocation &invocation, const CommandControl &control, StateDir &state,
          Console &console);

    // The exit status of the run.
    int run();

private:
    // Port, connection, stub and baud rate; false when the run ends there, with status set.
    bool open_session(int &status);
    int erase();
    int write();
    // What carries over from one file of a write to the next.
    struct FileWrite {
        QFile &flash;
        const bool encrypting;
        bool compress = true;
        bool stalled = false;
    };
    // The status the run ends with if this file ends it.
    std::optional<int> write_file(FileWrite &write, qsizetype index, const QByteArray &contents);
    int chip_id();

    // Prints the reset and, when asked to, lets the port's node go and come back.
    void hard_reset();
    int fatal(const QString &message);
    // A fault of the stand-in itself rather than a staged one: status 3.
    int tool_error(const QString &message);
    int flash_error(const QFile &flash);
    void pause(int ms) const;
    bool erase_range(QFile &flash, qint64 start, qint64 end);
    bool program(QFile &flash, qint64 at, const QByteArray &bytes);

    const Invocation &invocation;
    const CommandControl &control;
    StateDir &state;
    Console &console;
};
