/*
 * Parses the arguments into one request, runs the command it names and ends the process with that
 * command's status. The interruption watch is in place before the command starts and reads the
 * context's handlers only when the user interrupts, so a command can set and clear them as it
 * runs.
 */
#include "cli/program.h"

#include "cli/board_commands.h"
#include "cli/check_command.h"
#include "cli/command_line.h"
#include "cli/flash_command.h"
#include "cli/info_command.h"
#include "cli/interruption_watch.h"
#include "cli/listing_commands.h"
#include "cli/monitor_command.h"
#include "cli/station_command.h"
#include "device/program_exit.h"

#include <QTextStream>

int run_program(const QStringList &arguments, ProgramContext &context)
{
    const std::variant<CliRequest, ImmediateAnswer> parsed = parse_command_line(arguments);
    // The parser has answered by itself, and no command runs: text with a success status is a
    // result, any other goes to the error stream.
    if (const auto *answer = std::get_if<ImmediateAnswer>(&parsed)) {
        (answer->exit_status == EXIT_SUCCEEDED ? context.out : context.err) << answer->text;
        return answer->exit_status;
    }
    const CliRequest &request = std::get<CliRequest>(parsed);
    switch (request.command) {
    case Command::Ports:
        return list_ports(request, context);
    case Command::Versions:
        return list_versions(request, context);
    case Command::Flash:
    case Command::Recover:
        return request.watch ? run_station(request, context) : write_boards(request, context);
    case Command::ChipId:
        return show_chip_id(request, context);
    case Command::Reboot:
        return reboot_board(request, context);
    case Command::Monitor:
        return monitor_board(request, context);
    case Command::Info:
        return show_board_info(request, context);
    case Command::Check:
        return check_setup(request, context);
    }
    return EXIT_USAGE;
}

void run_to_the_end(const QStringList &arguments, ProgramContext &context)
{
    const InterruptionWatch watch([&context] {
        if (context.on_wind_down && context.on_wind_down())
            return;
        if (context.on_interrupt)
            context.on_interrupt();
        context.out.flush();
        context.err.flush();
        // Ends every tool child and removes every private folder, as closing the window does.
        end_program(EXIT_INTERRUPTED);
    });

    const int exit_status = run_program(arguments, context);
    // end_program does not return, so main's streams are not destroyed and would not write out
    // their buffered text themselves.
    context.out.flush();
    context.err.flush();
    end_program(exit_status);
}
