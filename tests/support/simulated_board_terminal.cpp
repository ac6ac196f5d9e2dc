/*
 * Joins a pseudo-terminal to a model of a board's reset lines. Data passes through a system serial
 * line to the terminal, while DTR and RTS changes stop at BoardSideLine, which reports them to the
 * board and works out when they amount to a restart. RoutedLine sits in front and picks the board
 * by port name. The factories and their lines refer to the boards without owning them, so the
 * boards must outlive them.
 */
#include "support/simulated_board_terminal.h"

#include "device/system_serial_line.h"

#include <vector>

class BoardSideLine final : public SerialLine {
public:
    explicit BoardSideLine(SimulatedBoardTerminal &board)
        : board(board)
    {
    }

    void open(const QString &device_name, qint32 baud) override
    {
        // Noted after the port has opened, so an open that throws leaves no entry.
        port->open(device_name, baud);
        board.note(QStringLiteral("open"));
    }
    void set_data_terminal_ready(bool active) override
    {
        board.note(active ? QStringLiteral("dtr on") : QStringLiteral("dtr off"));
        dtr = active;
    }
    void set_request_to_send(bool active) override
    {
        board.note(active ? QStringLiteral("rts on") : QStringLiteral("rts off"));
        // RTS holds the chip in reset only while DTR is inactive; letting it go starts it.
        if (rts && !active && !dtr)
            board.restarted();
        // Stored after the test above, which needs the old level: with DTR off, RTS on and then
        // off restarts once, and a second off does nothing. On a fresh line DTR still counts as
        // on, so dropping RTS first restarts nothing.
        rts = active;
    }
    void write(const QByteArray &bytes) override { port->write(bytes); }
    void pause(std::chrono::milliseconds duration) override { port->pause(duration); }
    qint64 bytes_waiting() override { return port->bytes_waiting(); }
    QByteArray read(qint64 count, std::chrono::milliseconds timeout) override
    {
        return port->read(count, timeout);
    }
    void close() override
    {
        board.note(QStringLiteral("close"));
        port->close();
    }

private:
    SimulatedBoardTerminal &board;
    std::unique_ptr<SerialLine> port = make_system_serial_line();
    // The system raises both lines when it opens a port.
    bool dtr = true;
    bool rts = true;
};

SimulatedBoardTerminal::SimulatedBoardTerminal(QByteArray start_up)
    : terminal(std::make_unique<PseudoTerminal>())
    , start_up(std::move(start_up))
{
}

QString SimulatedBoardTerminal::path() const
{
    const std::lock_guard lock(mutex);
    return terminal ? terminal->path() : QString();
}

SerialLineFactory SimulatedBoardTerminal::lines()
{
    return [this] { return std::make_unique<BoardSideLine>(*this); };
}

QStringList SimulatedBoardTerminal::line_changes() const
{
    const std::lock_guard lock(mutex);
    return changes;
}

int SimulatedBoardTerminal::restarts() const
{
    const std::lock_guard lock(mutex);
    return restart_count;
}

void SimulatedBoardTerminal::unplug()
{
    const std::lock_guard lock(mutex);
    unplugged_path = terminal->path();
    terminal.reset();
}

void SimulatedBoardTerminal::plug_in_again()
{
    const std::lock_guard lock(mutex);
    // The system may hand out the old name again: something holds it meanwhile, as happens to a
    // board's node when a program still has it open.
    std::vector<std::unique_ptr<PseudoTerminal>> holding_the_old_name;
    auto next = std::make_unique<PseudoTerminal>();
    // Each terminal that got the old name stays open in the vector, so the system must pick
    // another for the next one; they close on return.
    while (next->path() == unplugged_path) {
        holding_the_old_name.push_back(std::move(next));
        next = std::make_unique<PseudoTerminal>();
    }
    terminal = std::move(next);
}

void SimulatedBoardTerminal::note(const QString &change)
{
    const std::lock_guard lock(mutex);
    changes.append(change);
}

void SimulatedBoardTerminal::restarted()
{
    // The mutex is not recursive, so a caller must not hold it; BoardSideLine calls note() and
    // then this, each taking the lock for itself.
    const std::lock_guard lock(mutex);
    // Counted even while the board is unplugged, when there is no terminal to print to.
    ++restart_count;
    if (terminal && !start_up.isEmpty())
        terminal->send(start_up);
}

namespace {

class RoutedLine final : public SerialLine {
public:
    explicit RoutedLine(QList<SimulatedBoardTerminal *> boards)
        : boards(std::move(boards))
    {
    }

    void open(const QString &device_name, qint32 baud) override
    {
        // Names are compared at open, not when the line is made, so a board plugged in again is
        // found under its new name.
        for (SimulatedBoardTerminal *board : boards) {
            if (board->path() == device_name)
                line = board->lines()();
        }
        if (!line)
            line = make_system_serial_line();
        line->open(device_name, baud);
    }
    // The calls from here on forward to the line chosen by open(), which must come first: until
    // then the pointer is null.
    void set_data_terminal_ready(bool active) override { line->set_data_terminal_ready(active); }
    void set_request_to_send(bool active) override { line->set_request_to_send(active); }
    void write(const QByteArray &bytes) override { line->write(bytes); }
    void pause(std::chrono::milliseconds duration) override { line->pause(duration); }
    qint64 bytes_waiting() override { return line->bytes_waiting(); }
    QByteArray read(qint64 count, std::chrono::milliseconds timeout) override
    {
        return line->read(count, timeout);
    }
    void close() override { line->close(); }

private:
    QList<SimulatedBoardTerminal *> boards;
    std::unique_ptr<SerialLine> line;
};

} // namespace

SerialLineFactory lines_to(const QList<SimulatedBoardTerminal *> &boards)
{
    return [boards] { return std::make_unique<RoutedLine>(boards); };
}
