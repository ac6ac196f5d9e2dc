/*
 * Runs two commands on the first port of the request, each giving a line of text on the context's
 * output or error stream and an exit code. Both take ports.first(), so the caller must pass at
 * least one port.
 */
#include "cli/board_commands.h"

#include "cli/command_line.h"
#include "cli/program.h"
#include "core/user_facing_error.h"
#include "device/chip_id.h"
#include "device/device_reset.h"
#include "device/system_serial_line.h"

#include <QCoreApplication>
#include <QTextStream>

int show_chip_id(const CliRequest &request, ProgramContext &context)
{
    const ChipIdReading reading = read_chip_id(request.ports.first());
    // Whatever the tool said is the answer, its refusals included.
    (reading.succeeded ? context.out : context.err) << reading.text.trimmed() << '\n';
    return reading.succeeded ? EXIT_SUCCEEDED : EXIT_FAILED;
}

int reboot_board(const CliRequest &request, ProgramContext &context)
{
    try {
        // A failed reset arrives as an exception; one that is not a UserFacingError passes through
        // to the caller.
        reset_device(make_system_serial_line, request.ports.first());
    } catch (const UserFacingError &error) {
        context.err << QCoreApplication::translate("BoardCommands", "Reboot failed: %1\n")
                           .arg(error.message());
        return EXIT_FAILED;
    }
    context.out << QCoreApplication::translate("BoardCommands", "Device rebooted.\n");
    return EXIT_SUCCEEDED;
}
