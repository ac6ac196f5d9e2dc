#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// What is known of the flashing tool that the program would run: where it is, and the version it
// gave when asked "esptool version" (nothing when it could not tell).
struct KnownEsptool {
    QString path;
    std::optional<QString> version;

    bool operator==(const KnownEsptool &) const = default;
};

// Why the tool found cannot do an operation's work.
enum class EsptoolUnfit {
    NotFound,
    // esptool 4 and older refuse the command lines written for esptool 5.
    OlderThan5,
};

// The version in what "esptool version" printed ("esptool v5.3.1" then "5.3.1"): its last line.
std::optional<QString> esptool_version_from_output(const QString &output);

// The first number of a version as esptool gives it ("5.3.1", "v4.8.1", "5.0.dev2"); nothing
// for a text that is no version.
std::optional<int> esptool_major_version(QStringView version);

// The rule an operation is held to before it downloads anything: a tool must be found, and must
// not be older than 5. A tool that cannot tell its version is let run: if it cannot do the work,
// its own output says why, as for any failed run.
std::optional<EsptoolUnfit> esptool_unfit(const std::optional<KnownEsptool> &tool);

// What the user is told, with what to do: the same words as when the tool is missing or too
// old at the moment it runs.
QString esptool_unfit_message(EsptoolUnfit unfit);

// The tool is asked its version once per run of the program, and again only when the file found
// changes (another one comes first on PATH, or it is replaced).

// Finds the tool and asks it on a thread of its own, unless its answer is kept or coming; for
// the window's start-up, so that no press waits for it.
void ask_esptool_in_background();

// The tool found now and its version: the kept answer when it is for this file (waiting for one
// being asked), else asked now. Call it where waiting is fine: a background thread, or the
// command line before its work.
std::optional<KnownEsptool> known_esptool();

// The same without waiting: the version is missing while it has not been told for this file.
// For the saved log's header.
std::optional<KnownEsptool> esptool_known_so_far();
