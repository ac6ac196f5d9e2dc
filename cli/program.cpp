#include "cli/program.h"

#include "cli/board_commands.h"
#include "cli/command_line.h"
#include "cli/flash_command.h"
#include "cli/listing_commands.h"
#include "cli/monitor_command.h"

#include <QTextStream>

int run_program(const QStringList &arguments, ProgramContext &context)
{
    const std::variant<CliRequest, ImmediateAnswer> parsed = parse_command_line(arguments);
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
        return write_boards(request, context);
    case Command::ChipId:
        return show_chip_id(request, context);
    case Command::Reboot:
        return reboot_board(request, context);
    case Command::Monitor:
        return monitor_board(request, context);
    }
    return EXIT_USAGE;
}
