#include "cli/monitor_command.h"

#include "cli/command_line.h"
#include "cli/program.h"
#include "device/console_link.h"
#include "device/console_text_filter.h"
#include "device/startup_reading.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr int DRAIN_INTERVAL_MS = 20;

// Standard input, read line by line on a thread of its own: a read blocks until the user
// presses Enter. The thread is left to the end of the program, which it cannot hold up.
struct InputLines {
    std::mutex mutex;
    QList<QByteArray> lines;
    bool ended = false;
};

void read_input(const std::shared_ptr<InputLines> &input)
{
    std::thread([input] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const std::lock_guard lock(input->mutex);
            input->lines.append(QByteArray::fromStdString(line));
        }
        const std::lock_guard lock(input->mutex);
        input->ended = true;
    }).detach();
}

QString serial_number_of(const QString &port, const ProgramContext &context)
{
    for (const PortDescription &description : context.port_source()) {
        if (description.device_name == port)
            return description.serial_number;
    }
    return {};
}

} // namespace

int monitor_board(const CliRequest &request, ProgramContext &context)
{
    const QString port = request.ports.first();
    auto link = std::make_unique<ConsoleLink>(context.serial_lines, context.port_source, port,
                                              serial_number_of(port, context));
    // Colour codes colour a terminal; anywhere else they would be noise.
    const bool keep_colours = context.out_is_terminal;
    // Characters and sequences cut between reads are completed by the next read; what could
    // reprogram the terminal never reaches it.
    ConsoleTextFilter filter;
    auto input = std::make_shared<InputLines>();
    read_input(input);

    QEventLoop loop;
    // The link goes first on an interruption too, so the port is closed without a restart.
    context.on_interrupt = [&link] { link.reset(); };
    // Input cannot be typed again: lines wait while the port is not open, and go once it is.
    bool open = false;
    const auto drain = [&] {
        for (const ConsoleLink::Event &event : link->take_events()) {
            open = event.kind == ConsoleLink::Event::Kind::Opened;
            if (event.kind == ConsoleLink::Event::Kind::Opened) {
                //: %1 is the port.
                context.err << QCoreApplication::translate("MonitorCommand",
                                                           "Connected to %1. Ctrl+C ends.\n")
                                   .arg(event.device);
            } else if (event.kind == ConsoleLink::Event::Kind::Lost) {
                //: %1 is the port, %2 the system's reason.
                context.err << QCoreApplication::translate(
                                   "MonitorCommand",
                                   "The port %1 is gone (%2). Waiting for the board to come "
                                   "back...\n")
                                   .arg(event.device, event.detail);
            }
            context.err.flush();
        }
        const QString said = filter.take(link->take_output());
        if (!said.isEmpty()) {
            context.out << (keep_colours ? said : without_colour_codes(said));
            context.out.flush();
        }
        const std::lock_guard lock(input->mutex);
        while (open && !input->lines.isEmpty() && link->send(input->lines.first() + "\r\n"))
            input->lines.removeFirst();
        if (input->ended && input->lines.isEmpty())
            loop.quit();
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, drain);
    timer.start(DRAIN_INTERVAL_MS);
    loop.exec();
    // What the board said up to the end of the input still shows.
    drain();
    context.on_interrupt = nullptr;
    link.reset();
    return EXIT_SUCCEEDED;
}
