#pragma once

#include "fake_esptool/seen_config.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QJsonArray>
#include <QString>
#include <QStringList>

// The directory where the stand-in keeps what a real board would hold and what tests read back:
// $KESTOVA_FAKE_ESPTOOL_DIR, or "fake-esptool-state" in the system's temporary directory.
// A "{port}" in the variable stands for the last part of the run's --port, so that boards
// written at once each keep a flash of their own: "/tmp/boards/{port}" -> "/tmp/boards/ttyACM0".
//
//   runs.jsonl      one line per run, appended as the run starts, before anything is checked:
//                   {"args": ["--port", ...], "pid": 1234, "cwd": "/where/it/ran",
//                    "ESPTOOL_CFGFILE": "/as/given", "config_file": "/path/or/empty",
//                    "config_options": ["timeout", ...]}
//                   args are the arguments after the program name, exactly as received;
//                   config_file and config_options are what the real tool would have loaded
//                   there (seen_config.h).
//   flash.bin       the 4 MiB flash chip. Made 0xFF-filled when missing; a shorter file is
//                   filled up with 0xFF. erase_flash sets every byte to 0xFF. write_flash first
//                   erases the 4 KiB sectors a file covers (as the chip does), then writes the
//                   file's bytes block by block as its progress is reported, so a run that fails
//                   or is killed part-way leaves the flash part-written. Bytes are stored as
//                   given: encryption is recorded, not performed.
//   encrypted.json  the regions that the latest write_flash wrote encrypted, in the order
//                   written: [{"file": "/path/as/given", "length": 20000, "offset": 0}, ...].
//                   "--encrypt" covers every file of its command, so this lists all of them or
//                   none. Started empty when that write begins its work, a region added once its
//                   file is completely written.
//   control.json    written by tests, never by the stand-in (see control.h).
class StateDir {
public:
    static constexpr qint64 kFlashSize = 4 * 1024 * 1024;

    // `args`: the run's arguments, which name the port.
    explicit StateDir(const QStringList &args);

    QString path(const QString &name) const { return dir.filePath(name); }
    QString error() const { return last_error; }

    bool record_run(const QStringList &args, qint64 pid, const SeenConfig &config);

    // Opens flash.bin for reading and writing, creating or completing it first.
    bool open_flash(QFile &flash);
    bool write_encrypted_regions(const QJsonArray &regions);

private:
    bool fail(const QFileDevice &file);

    QDir dir;
    QString last_error;
};
