#include "cli/flash_command.h"

#include "cli/board_logs.h"
#include "cli/command_line.h"
#include "cli/flash_session.h"
#include "cli/program.h"
#include "cli/progress_output.h"
#include "cli/store_access.h"
#include "core/user_facing_error.h"
#include "device/flash_plan.h"
#include "device/port_list.h"
#include "store/release_catalogue.h"
#include "store/release_manager.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// The boards the request names: its ports, or every port named after the board.
QStringList chosen_ports(const CliRequest &request, const ProgramContext &context)
{
    if (!request.all_boards)
        return request.ports;
    return board_devices(build_port_list(context.port_source(), current_port_platform()));
}

std::optional<QJsonObject> chosen_release(const CliRequest &request,
                                          const QList<QJsonObject> &releases, QTextStream &err)
{
    if (!request.version)
        return release_catalogue::default_release(releases);
    if (std::optional<QJsonObject> release =
            release_catalogue::release_named(releases, *request.version)) {
        return release;
    }
    QStringList labels;
    for (const QJsonObject &record : releases)
        labels.append(release_catalogue::_version_label(record));
    err << QCoreApplication::translate("FlashCommand",
                                       "There is no release \"%1\". The releases are: %2.\n")
               .arg(*request.version, labels.join(QStringLiteral(", ")));
    return std::nullopt;
}

OutputStyle output_style(const CliRequest &request, const ProgramContext &context)
{
    if (request.json)
        return OutputStyle::Json;
    return context.out_is_terminal ? OutputStyle::Terminal : OutputStyle::Plain;
}

} // namespace

int write_boards(const CliRequest &request, ProgramContext &context)
{
    const QStringList ports = chosen_ports(request, context);
    if (ports.isEmpty()) {
        context.err << QCoreApplication::translate("FlashCommand",
                                                   "No kestova one board is connected. Connect "
                                                   "the boards by USB, or name their ports with "
                                                   "--port.\n");
        return EXIT_USAGE;
    }
    BoardLogs logs;
    try {
        logs.open(request.log_dir, ports);
    } catch (const UserFacingError &error) {
        context.err << error.message() << '\n';
        return EXIT_USAGE;
    }
    const std::variant<StoreCatalogue, int> catalogue = open_catalogue(context.err);
    if (const int *exit_status = std::get_if<int>(&catalogue))
        return *exit_status;
    const auto &[store, releases] = std::get<StoreCatalogue>(catalogue);
    const std::optional<QJsonObject> release = chosen_release(request, releases, context.err);
    if (!release)
        return EXIT_USAGE;

    const QString mode = request.command == Command::Recover ? RECOVER_MODE : FLASH_MODE;
    const std::unique_ptr<ProgressOutput> output =
        make_progress_output(output_style(request, context), context.out, context.terminal_columns);
    std::optional<StartCheckSettings> start_check;
    if (request.start_check)
        start_check = StartCheckSettings{context.serial_lines, context.start_listen_time};
    FlashSession session(store, mode, *release, ports, start_check, *output, logs);
    context.on_interrupt = [&session] { session.interrupt(); };
    const int exit_status = session.run();
    context.on_interrupt = nullptr;
    return exit_status;
}
