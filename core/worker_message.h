#pragma once

#include "core/fetched_catalogue.h"

#include <QJsonDocument>
#include <QString>

#include <optional>
#include <variant>

// What the board's start-up after a write told, when it was listened to.
enum class StartVerdict { NotChecked, Started, DoesNotStart, DownloadMode, NotHeard };

// What background threads tell the window. One type per kind, so a handler can only ever see
// the payload its kind carries.
namespace worker {

struct Log {
    QString text;
};

struct Status {
    QString text;
};

struct SetStep {
    double base = 0.0;
    double scale = 0.0;
    QString text;
};

struct PercentUpdate {
    double percent = 0.0;
};

// The end of a recover or flash operation, with the message for the user.
struct Done {
    bool success = false;
    QString message;
    StartVerdict start = StartVerdict::NotChecked;
    // The version the app named as it started, when it did.
    QString heard_version{};
    // What the board said as it started after the write, colour codes and all; empty when it
    // was not listened to or said nothing.
    QString start_up{};
};

// What the flashing tool said when asked for the chip's identification.
struct ChipIdResult {
    QString text;
};

// The catalogue fetch's result: the parsed catalogue, or nothing when it failed; and whether
// it was nothing because its signature was refused.
struct VersionsLoaded {
    std::optional<QJsonDocument> catalogue;
    CatalogueTrust trust = CatalogueTrust::Unchecked;
    // Why there is none although the store answered (or the settings kept it from being asked),
    // in the window's words: a few for the menu, what happened and who can fix it for the status
    // line. Empty when nothing answered.
    QString why_none_menu_text{};
    QString why_none_status_text{};
};

} // namespace worker

using WorkerMessage =
    std::variant<worker::Log, worker::Status, worker::SetStep, worker::PercentUpdate, worker::Done,
                 worker::ChipIdResult, worker::VersionsLoaded>;
