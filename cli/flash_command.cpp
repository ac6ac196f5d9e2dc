#include "cli/flash_command.h"

#include "cli/board_logs.h"
#include "cli/board_record.h"
#include "cli/command_line.h"
#include "cli/flash_session.h"
#include "cli/program.h"
#include "cli/progress_output.h"
#include "cli/store_access.h"
#include "core/user_facing_error.h"
#include "device/board_identity.h"
#include "device/device_node.h"
#include "device/esptool_check.h"
#include "device/flash_plan.h"
#include "device/port_list.h"
#include "store/release_catalogue.h"
#include "store/release_manager.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// The boards the request names, each with the serial number its port reports now: its ports,
// or every port named after the board.
QList<BoardIdentity> chosen_boards(const CliRequest &request, const ProgramContext &context)
{
    const PortPlatform platform = current_port_platform();
    const QList<PortDescription> listed = context.port_source();
    const QStringList names =
        request.all_boards ? board_devices(build_port_list(listed, platform)) : request.ports;
    QList<BoardIdentity> boards;
    for (const QString &name : names)
        boards.append(identify_board(name, listed, platform));
    return boards;
}

// Each named port is there and each board is named once, or the reason for stopping before
// anything is downloaded.
std::optional<QString> refusal_of(const QList<BoardIdentity> &boards)
{
    for (const BoardIdentity &board : boards) {
        if (!device_node_present(board.device_name))
            return QCoreApplication::translate("FlashCommand", "No serial port %1.")
                .arg(board.device_name);
    }
    if (const auto twice = board_named_twice(boards, current_port_platform())) {
        //: %1 and %2 are two ports that lead to one board.
        return QCoreApplication::translate("FlashCommand",
                                           "%1 and %2 are the same board. Name each board once.")
            .arg(twice->first, twice->second);
    }
    return std::nullopt;
}

// The boards --all-boards found, one per line with its serial number.
QString board_listing(const QList<BoardIdentity> &boards)
{
    //: Heading of the list of boards that --all-boards found.
    QString text = QCoreApplication::translate("FlashCommand", "Boards found:") + QLatin1Char('\n');
    for (const BoardIdentity &board : boards) {
        const QString serial_number =
            //: In the list of boards found, for a port that reports no serial number.
            board.serial_number.isEmpty()
                ? QCoreApplication::translate("FlashCommand", "no serial number")
                : board.serial_number;
        text += QStringLiteral("  %1  %2\n").arg(board.device_name, serial_number);
    }
    return text;
}

// Whoever runs the program agrees to write to the boards --all-boards found: by --yes, or by
// answering on the terminal.
bool confirmed(const CliRequest &request, const ProgramContext &context, const QString &label,
               int board_count)
{
    if (request.yes)
        return true;
    // One board or several, rather than "%n": the program has no English translation to
    // make "1 boards" right.
    const bool one = board_count == 1;
    QString question;
    if (request.command == Command::Recover) {
        question = one ? QCoreApplication::translate("FlashCommand",
                                                     "Erase this board and write %1 to it? [y/N] ")
                       //: %1 is the release ("v1.5.0"), %2 the number of boards listed above.
                       : QCoreApplication::translate(
                             "FlashCommand", "Erase these %2 boards and write %1 to them? [y/N] ");
    } else {
        question =
            one ? QCoreApplication::translate("FlashCommand", "Write %1 to this board? [y/N] ")
                //: %1 is the release ("v1.5.0"), %2 the number of boards listed above.
                : QCoreApplication::translate("FlashCommand",
                                              "Write %1 to these %2 boards? [y/N] ");
    }
    question = one ? question.arg(label) : question.arg(label, QString::number(board_count));
    context.err << question;
    context.err.flush();
    const QString answer = context.read_answer().value_or(QString()).trimmed().toLower();
    //: The answers that agree to the question above, separated by "/"; "y/yes" stay valid too.
    const QStringList agreeing =
        (QStringLiteral("y/yes/") + QCoreApplication::translate("FlashCommand", "y/yes"))
            .split(QLatin1Char('/'));
    return !answer.isEmpty() && agreeing.contains(answer);
}

// The release the request names, or the window's default choice; nothing, after saying why on
// `err`, when the catalogue has no such release.
std::optional<QJsonObject> chosen_release(const CliRequest &request,
                                          const QList<QJsonObject> &releases, QTextStream &err)
{
    if (!request.version)
        return release_catalogue::default_release(releases);
    const QList<QJsonObject> named = release_catalogue::releases_named(releases, *request.version);
    if (named.size() == 1)
        return named.first();
    QStringList labels;
    for (const QJsonObject &record : named.isEmpty() ? releases : named)
        labels.append(release_catalogue::_version_label(record));
    if (named.isEmpty()) {
        err << QCoreApplication::translate("FlashCommand",
                                           "There is no release \"%1\". The releases are: %2.\n")
                   .arg(*request.version, labels.join(QStringLiteral(", ")));
    } else {
        err << QCoreApplication::translate(
                   "FlashCommand",
                   "\"%1\" names several releases: %2. Name one of them by its label.\n")
                   .arg(*request.version, labels.join(QStringLiteral(", ")));
    }
    return std::nullopt;
}

} // namespace

OutputStyle output_style(const CliRequest &request, const ProgramContext &context, int board_count)
{
    if (request.json)
        return OutputStyle::Json;
    return live_lines_fit(context.out_is_terminal, context.terminal_draws_in_place,
                          context.terminal_rows, board_count)
               ? OutputStyle::Terminal
               : OutputStyle::Plain;
}

std::variant<ReleaseToWrite, int> release_to_write(const CliRequest &request,
                                                   ProgramContext &context, BoardRecord &record)
{
    // Without a fitting tool nothing could be written, and without the record or the logs
    // nothing written could be told.
    try {
        if (!request.record.isEmpty())
            record.open(request.record);
        BoardLogs::check_folder(request.log_dir);
    } catch (const UserFacingError &error) {
        context.err << error.message() << '\n';
        return EXIT_USAGE;
    }
    if (const std::optional<EsptoolUnfit> unfit = esptool_unfit(known_esptool())) {
        context.err << esptool_unfit_message(*unfit) << '\n';
        return EXIT_USAGE;
    }
    const std::variant<StoreCatalogue, int> catalogue =
        open_catalogue(context.err, request.json ? &context.out : nullptr);
    if (const int *exit_status = std::get_if<int>(&catalogue))
        return *exit_status;
    const auto &[store, releases] = std::get<StoreCatalogue>(catalogue);
    const std::optional<QJsonObject> release = chosen_release(request, releases, context.err);
    if (!release)
        return EXIT_USAGE;
    return ReleaseToWrite{store, *release};
}

std::optional<StartCheckSettings> start_check_settings(const CliRequest &request,
                                                       const ProgramContext &context)
{
    if (!request.start_check)
        return std::nullopt;
    return StartCheckSettings{context.serial_lines, context.start_listen_time};
}

int write_boards(const CliRequest &request, ProgramContext &context)
{
    const QList<BoardIdentity> boards = chosen_boards(request, context);
    if (boards.isEmpty()) {
        context.err << QCoreApplication::translate(
            "FlashCommand", "No kestova one board is connected. Connect the boards by USB, or name "
                            "their ports with --port.\n");
        return EXIT_USAGE;
    }
    if (const std::optional<QString> refusal = refusal_of(boards)) {
        context.err << *refusal << '\n';
        return EXIT_USAGE;
    }
    // Any ESP32-C6 in USB Serial/JTAG mode matches: whoever runs this sees which boards did.
    const bool ask = request.all_boards && !request.yes;
    if (request.all_boards)
        context.err << board_listing(boards);
    if (ask && !context.in_is_terminal) {
        context.err << QCoreApplication::translate(
            "FlashCommand", "Nobody can be asked here: give --yes to write to these boards.\n");
        return EXIT_USAGE;
    }

    BoardRecord record;
    const std::variant<ReleaseToWrite, int> chosen = release_to_write(request, context, record);
    if (const int *exit_status = std::get_if<int>(&chosen))
        return *exit_status;
    const auto &[store, release] = std::get<ReleaseToWrite>(chosen);
    if (ask && !confirmed(request, context, release_catalogue::_version_label(release),
                          int(boards.size()))) {
        context.err << QCoreApplication::translate("FlashCommand", "Nothing was written.\n");
        return EXIT_USAGE;
    }

    // Only now, so that a mistyped command leaves the logs of the run before it as they were.
    BoardLogs logs;
    try {
        QStringList ports;
        for (const BoardIdentity &board : boards)
            ports.append(board.device_name);
        logs.open(request.log_dir, ports);
    } catch (const UserFacingError &error) {
        context.err << error.message() << '\n';
        return EXIT_USAGE;
    }

    const QString mode = request.command == Command::Recover ? RECOVER_MODE : FLASH_MODE;
    const std::unique_ptr<ProgressOutput> output = make_progress_output(
        output_style(request, context, int(boards.size())), context.out, context.terminal_columns);
    FlashSession session(store, mode, release, boards, context.port_source,
                         start_check_settings(request, context), *output, logs, record);
    context.on_interrupt = [&session] { session.interrupt(); };
    const int exit_status = session.run();
    context.on_interrupt = nullptr;
    if (!session.record_failure().isEmpty()) {
        context.err << session.record_failure() << '\n';
        return EXIT_FAILED;
    }
    return exit_status;
}
