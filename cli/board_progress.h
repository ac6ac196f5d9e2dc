#pragma once

#include "core/worker_message.h"

#include <QString>

#include <optional>

// What the output shows of one board: its step, how far along it is, and how it ended.
struct BoardEvent {
    enum class Kind { Step, Percent, Finished };
    Kind kind = Kind::Step;
    QString port;
    QString step;
    int percent = 0; // of the whole operation, 0 to 100
    // The image the tool is writing ("bootloader", "partitions", "firmware", "otadata") and how
    // much of it, 0 to 100: the tool counts each image on its own. Empty while it names none.
    QString image{};
    int image_percent = 0;
    bool success = false;
    QString message;
    StartVerdict start = StartVerdict::NotChecked;
    QString heard_version{};
    // The board's MAC address, once known.
    QString mac;
};

// Follows one board's operation through its worker messages, as the window's bar and status
// line follow the one operation there.
class BoardProgress {
public:
    explicit BoardProgress(QString port)
        : port(std::move(port))
    {
    }

    // The change that `message` makes to what is shown; nothing for a message that changes
    // nothing (the log, a percentage that rounds to the one shown). The log tells which image
    // the tool starts writing.
    std::optional<BoardEvent> apply(const WorkerMessage &message);

private:
    BoardEvent event(BoardEvent::Kind kind) const;

    QString port;
    QString step;
    double step_base = 0.0;
    double step_scale = 0.0;
    int percent = 0;
    QString image;
    int image_percent = 0;
};
