/*
 * Turns one board's worker messages into the events the output shows. The step, its share of the
 * operation and the image being written are remembered between messages, because a percentage
 * alone says none of this; each event is a snapshot of that state.
 */
#include "cli/board_progress.h"

#include "device/flash_plan.h"

#include <algorithm>
#include <cmath>

namespace {

int whole_percent(double fraction)
{
    // Rounds down, so 0.999 shows as 99 and 100 appears only for a full fraction.
    return static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100.0));
}

} // namespace

std::optional<BoardEvent> BoardProgress::apply(const WorkerMessage &message)
{
    if (const auto *set_step = std::get_if<worker::SetStep>(&message)) {
        step = set_step->text;
        step_base = set_step->base;
        step_scale = set_step->scale;
        percent = whole_percent(step_base);
        // The image belonged to the previous step; the new one has none until the log names it.
        image.clear();
        return event(BoardEvent::Kind::Step);
    }
    if (const auto *log = std::get_if<worker::Log>(&message)) {
        if (const std::optional<QString> started = image_being_written(log->text)) {
            image = *started;
            image_percent = 0;
        }
        return std::nullopt;
    }
    if (const auto *update = std::get_if<worker::PercentUpdate>(&message)) {
        const int now = whole_percent(operation_fraction(step_base, step_scale, update->percent));
        const int image_now = whole_percent(update->percent / 100.0);
        // With an image named, a change in either figure is enough: in a long operation the image
        // may go from 40 to 41 while the whole stays at 12.
        if (now == percent && (image.isEmpty() || image_now == image_percent))
            return std::nullopt;
        percent = now;
        image_percent = image_now;
        return event(BoardEvent::Kind::Percent);
    }
    if (const auto *done = std::get_if<worker::Done>(&message)) {
        // A failed run keeps the percentage it had reached.
        if (done->success)
            percent = 100;
        BoardEvent finished = event(BoardEvent::Kind::Finished);
        finished.success = done->success;
        finished.message = done->message;
        finished.start = done->start;
        finished.heard_version = done->heard_version;
        return finished;
    }
    return std::nullopt;
}

BoardEvent BoardProgress::event(BoardEvent::Kind kind) const
{
    BoardEvent shown;
    shown.kind = kind;
    shown.port = port;
    shown.step = step;
    shown.percent = percent;
    shown.image = image;
    shown.image_percent = image_percent;
    return shown;
}
