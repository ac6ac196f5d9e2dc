/*
 * Runs one loop on a worker thread that opens a board's port, writes what callers queued, reads
 * what the board says and tries again when the port fails. Callers never touch the port: they
 * leave requests in fields guarded by `mutex` and collect output and events from there. `changed`
 * wakes the loop from its pauses and tells step_aside() that the port is closed. The port itself
 * belongs to run() alone, which opens, uses and closes it without holding the mutex, so slow
 * serial work does not block callers.
 */
#include "device/console_link.h"

#include "core/user_facing_error.h"
#include "device/board_line.h"

#include <QThread>

#include <optional>

namespace {

// How often a board that is away is looked for.
constexpr std::chrono::milliseconds LOOK_INTERVAL{300};

} // namespace

ConsoleLink::ConsoleLink(SerialLineFactory lines, PortSource ports, QString device,
                         QString serial_number, qint32 baud)
    : lines(std::move(lines))
    , ports(std::move(ports))
    , serial_number(std::move(serial_number))
    , baud(baud)
    , current_device(std::move(device))
    , thread(QThread::create([this] { run(); }))
{
    // Qt starts and waits for its threads out of ThreadSanitizer's sight: the mutex, taken here
    // and first thing in run(), and at run()'s end and after the wait, shows it the order.
    {
        const std::lock_guard lock(mutex);
    }
    thread->start();
}

ConsoleLink::~ConsoleLink()
{
    {
        const std::lock_guard lock(mutex);
        // Set under the mutex so that a loop about to wait cannot miss it; the mutex is released
        // before the wait below, since run() needs it to finish.
        stopping = true;
    }
    changed.notify_all();
    thread->wait();
    const std::lock_guard lock(mutex);
}

// True means queued, not written: bytes still in the queue when the port closes are dropped.
bool ConsoleLink::send(const QByteArray &bytes)
{
    const std::lock_guard lock(mutex);
    if (line_open)
        to_send.push_back(bytes);
    return line_open;
}

bool ConsoleLink::restart_board()
{
    const std::lock_guard lock(mutex);
    // A flag, not a count: two requests before the loop's next round give one restart.
    restart_asked = line_open;
    return line_open;
}

void ConsoleLink::step_aside()
{
    std::unique_lock lock(mutex);
    aside = true;
    changed.notify_all();
    // The wait releases the mutex, which run() needs to report the close.
    changed.wait(lock, [this] { return closed_for_aside; });
}

void ConsoleLink::resume()
{
    {
        const std::lock_guard lock(mutex);
        aside = false;
        // Cleared so that the next step_aside() waits for a new close instead of returning on the
        // old one.
        closed_for_aside = false;
    }
    changed.notify_all();
}

QByteArray ConsoleLink::take_output()
{
    const std::lock_guard lock(mutex);
    return std::exchange(output, QByteArray());
}

QList<ConsoleLink::Event> ConsoleLink::take_events()
{
    const std::lock_guard lock(mutex);
    return std::exchange(events, QList<Event>());
}

QString ConsoleLink::device() const
{
    const std::lock_guard lock(mutex);
    return current_device;
}

// Takes the mutex itself, so it must be called without it.
void ConsoleLink::post(Event::Kind kind, const QString &detail)
{
    const std::lock_guard lock(mutex);
    if (kind == Event::Kind::Opened)
        line_open = true;
    else
        forget_requests();
    events.append({kind, current_device, detail});
}

void ConsoleLink::forget_requests()
{
    line_open = false;
    to_send.clear();
    restart_asked = false;
}

void ConsoleLink::run()
{
    std::optional<BoardLine> line;
    bool lost_reported = false;
    while (true) {
        {
            std::unique_lock lock(mutex);
            if (stopping)
                break;
            if (aside) {
                lock.unlock();
                line.reset();
                lock.lock();
                // Drops also what send() accepted while the port was being closed with the mutex
                // released.
                forget_requests();
                events.append({Event::Kind::SteppedAside, current_device, {}});
                closed_for_aside = true;
                changed.notify_all();
                changed.wait(lock, [this] { return !aside || stopping; });
                // A failure to open after resume() is reported anew.
                lost_reported = false;
                continue;
            }
        }
        if (!line) {
            const QString device = this->device();
            try {
                line.emplace(lines, device, baud);
                lost_reported = false;
                post(Event::Kind::Opened);
            } catch (const UserFacingError &error) {
                // Only the first failure in a row makes an event; the retries that follow stay
                // silent until an open succeeds.
                if (!lost_reported)
                    post(Event::Kind::Lost, error.message());
                lost_reported = true;
                std::unique_lock lock(mutex);
                changed.wait_for(lock, LOOK_INTERVAL, [this] { return stopping || aside; });
                // look_for_board() takes the mutex itself.
                lock.unlock();
                look_for_board();
                continue;
            }
        }
        try {
            std::deque<QByteArray> sending;
            bool restarting = false;
            {
                const std::lock_guard lock(mutex);
                sending.swap(to_send);
                restarting = std::exchange(restart_asked, false);
            }
            // Queued bytes go out before a restart, whichever was asked for first.
            for (const QByteArray &bytes : sending)
                (*line)->write(bytes);
            if (restarting)
                line->restart_board();
            const qint64 waiting = (*line)->bytes_waiting();
            // With 300 bytes waiting it asks for 300; with none, for one, waiting at most
            // READ_SLICE, which also paces the loop.
            const QByteArray got = (*line)->read(waiting > 0 ? waiting : 1, READ_SLICE);
            if (!got.isEmpty()) {
                const std::lock_guard lock(mutex);
                output += got;
                if (output.size() > OUTPUT_LIMIT)
                    output.remove(0, output.size() - OUTPUT_LIMIT);
            }
        } catch (const UserFacingError &error) {
            // Closed before the event is posted, so a caller that sees Lost finds the port already
            // released.
            line.reset();
            post(Event::Kind::Lost, error.message());
            lost_reported = true;
        }
    }
    line.reset();
    const std::lock_guard lock(mutex);
}

// A board with a serial number is found by it under whatever name; one without keeps its name.
void ConsoleLink::look_for_board()
{
    if (serial_number.isEmpty() || !ports)
        return;
    for (const PortDescription &port : ports()) {
        // Without a match the old name stays and is tried again next round.
        if (port.serial_number == serial_number) {
            const std::lock_guard lock(mutex);
            current_device = port.device_name;
            return;
        }
    }
}
