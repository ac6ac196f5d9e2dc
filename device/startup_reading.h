#pragma once

#include "core/board_start.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// What a board's start-up, as far as it has been heard, says about the firmware just written.
struct StartupVerdict {
    enum class Kind {
        // Nothing decisive yet: keep listening, or, once the time is up, the start-up could not
        // be heard.
        Undecided,
        // The app named its version.
        Started,
        // A line that only a board that cannot start prints, or the same restart over and over.
        DoesNotStart,
        // The chip waits in its download mode (BOOT held down).
        DownloadMode,
    };
    Kind kind = Kind::Undecided;
    // Started: the version the app named, as it names it.
    QString version;
    // DoesNotStart and DownloadMode: the line that decided it, without colour codes.
    QString line;

    bool operator==(const StartupVerdict &) const = default;
};

// Reads the start-up of an ESP32-C6 (the ROM's lines, the bootloader's and an ESP-IDF app's
// first log lines) from `lines`, the console's output split into lines, oldest first. A failure
// line or a third restart decides at once, even after the app has named its version (a panic
// right after start); a version named with neither means the app started. Callers that stop at
// Started therefore listen a little longer first.
StartupVerdict read_startup(const QStringList &lines);

// What the start-up in `lines` (as for read_startup) tells of the board besides the verdict: the
// app's version, project name, ESP-IDF version and compile time from its first information lines,
// and the reason the ROM gives for the last restart heard (in a panic loop, the panic's restart).
StartupFacts read_startup_facts(const QStringList &lines);

// `text` without the terminal's colour and style codes (ESC [ ... m) that ESP-IDF's log puts
// around its lines, nor a carriage return.
QString without_colour_codes(QStringView text);

// Whether the version an app names is `release_version`; a leading "v" on either side does not
// count.
bool same_version(QStringView heard, QStringView release_version);
