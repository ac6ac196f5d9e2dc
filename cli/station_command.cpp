#include "cli/station_command.h"

#include "cli/board_record.h"
#include "cli/command_line.h"
#include "cli/flash_command.h"
#include "cli/program.h"
#include "cli/station.h"
#include "cli/store_access.h"
#include "device/flash_plan.h"
#include "device/port_list.h"

#include <QTextStream>

namespace {

// The ports the port list names after the board, each with its serial number.
PluggedBoardSource boards_among_ports(const PortSource &port_source)
{
    return [port_source] {
        const PortList list = build_port_list(port_source(), current_port_platform());
        QList<BoardIdentity> boards;
        for (const QString &device : board_devices(list))
            boards.append({device, serial_number_of(list, device)});
        return boards;
    };
}

} // namespace

int run_station(const CliRequest &request, ProgramContext &context)
{
    // The log files come with the boards; the folder is checked now.
    BoardRecord record;
    const std::variant<ReleaseToWrite, int> chosen = release_to_write(request, context, record);
    if (const int *exit_status = std::get_if<int>(&chosen))
        return *exit_status;
    const auto &[store, release] = std::get<ReleaseToWrite>(chosen);

    const std::unique_ptr<StationOutput> output =
        // How many boards will be at work at once is not known: as for one, the live lines fall
        // back to plain ones only where a terminal cannot draw in place at all.
        make_station_output(output_style(request, context, 1), context.out,
                            context.terminal_columns);
    Station station(
        {store, request.command == Command::Recover ? RECOVER_MODE : FLASH_MODE, release,
         request.log_dir, context.device_directory,
         context.plugged_boards ? context.plugged_boards : boards_among_ports(context.port_source),
         context.port_source, start_check_settings(request, context),
         read_first_settings(request, context)},
        *output, record, context.err);
    context.on_wind_down = [&station] { return station.wind_down(); };
    context.on_interrupt = [&station] { station.interrupt(); };
    const int exit_status = station.run();
    context.on_wind_down = nullptr;
    context.on_interrupt = nullptr;
    return exit_status;
}
