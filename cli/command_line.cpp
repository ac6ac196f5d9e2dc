/*
 * Turns the program's arguments into either a checked CliRequest or an ImmediateAnswer, a text and
 * exit status that end the run at once. The first argument decides the path: an option or nothing
 * goes to the program's own options, a known name to the parser for that command. One table
 * supplies the commands' names and summaries, and a second function says which options each
 * accepts. Rules that tie options together are checked after parsing, so a request that comes out
 * is consistent in itself, though nothing here has looked at real ports or files.
 */
#include "cli/command_line.h"

#include "core/version.h"
#include "device/flash_plan.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>

namespace {

const QString PROGRAM = QStringLiteral("kestova-flash");

// One row of the command table: the word typed, the value the program works with, and the line
// shown in the help.
struct CommandInfo {
    QString name;
    Command command;
    // Translated when shown: the list is made once, and the language may be chosen after.
    const char *summary;
};

QString summary_text(const CommandInfo &info)
{
    // The context must be the one given to QT_TRANSLATE_NOOP in the table; under another name the
    // lookup finds nothing and the English text is shown.
    return QCoreApplication::translate("CommandLine", info.summary);
}

// Made on the first call and kept, so references to its rows stay valid. Its order is that of the
// program's help. A new command needs a row here and a case in options_of, and one in command_help
// if its usage line has more than the name.
const QList<CommandInfo> &commands()
{
    static const QList<CommandInfo> list{
        {QStringLiteral("ports"), Command::Ports,
         QT_TRANSLATE_NOOP("CommandLine",
                           "List the serial ports as the window does, boards first.")},
        {QStringLiteral("versions"), Command::Versions,
         QT_TRANSLATE_NOOP("CommandLine",
                           "List the firmware releases; the default one is marked.")},
        {FLASH_MODE, Command::Flash,
         QT_TRANSLATE_NOOP("CommandLine",
                           "Write a release over what the boards hold, on all boards at once.")},
        {RECOVER_MODE, Command::Recover,
         QT_TRANSLATE_NOOP(
             "CommandLine",
             "Erase the boards' flash, then write a release, on all boards at once.")},
        {QStringLiteral("chip-id"), Command::ChipId,
         QT_TRANSLATE_NOOP("CommandLine",
                           "Show what the flashing tool reads from the chip on one port.")},
        {QStringLiteral("reboot"), Command::Reboot,
         QT_TRANSLATE_NOOP("CommandLine",
                           "Restart the board on one port through its control lines.")},
        {QStringLiteral("monitor"), Command::Monitor,
         QT_TRANSLATE_NOOP("CommandLine",
                           "Show what the board on one port says and send it the lines typed, "
                           "until Ctrl+C or the end of input.")},
        {QStringLiteral("info"), Command::Info,
         QT_TRANSLATE_NOOP("CommandLine",
                           "Restart the board on one port and show the version it runs and what "
                           "else its start-up says, compared with the catalogue. Writes "
                           "nothing.")},
        {QStringLiteral("check"), Command::Check,
         QT_TRANSLATE_NOOP("CommandLine",
                           "Show what a run would use (settings, esptool, store, ports) and "
                           "whether a flash could go ahead.")},
    };
    return list;
}

// Without a command, the hint leads to the program's help, otherwise to the command's: an error in
// "reboot" ends with: Run "kestova-flash reboot --help". All three texts go in with one arg()
// call, so a "%3" the user typed is shown as typed and not replaced.
ImmediateAnswer usage_error(const QString &text, const QString &command = QString())
{
    const QString help_command =
        command.isEmpty() ? PROGRAM : QStringLiteral("%1 %2").arg(PROGRAM, command);
    //: %1 is the program, %2 what is wrong, %3 the command to run for help.
    return {
        QCoreApplication::translate("CommandLine", "%1: %2\nRun \"%3 --help\" for how to use it.\n")
            .arg(PROGRAM, text, help_command),
        EXIT_USAGE};
}

QString program_help()
{
    QString text =
        //: The program's help; keep COMMAND and [options] as they are, as the line breaks.
        QCoreApplication::translate("CommandLine",
                                    "Usage: %1 COMMAND [options]\n"
                                    "Restores or updates the firmware of kestova one boards "
                                    "without a window, on several boards at once.\n\nCommands:\n")
            .arg(PROGRAM);
    // Names are padded to 10 columns: "versions" has 8 letters and gets two spaces. A name of 10
    // letters or more would run into its summary.
    for (const CommandInfo &info : commands())
        text += QStringLiteral("  %1%2\n").arg(info.name.leftJustified(10), summary_text(info));
    //: The end of the program's help; keep COMMAND and the numbers.
    text += QCoreApplication::translate("CommandLine",
                                        "\nRun \"%1 COMMAND --help\" for a command's options.\n"
                                        "Exit status: 0 every board succeeded, 1 a board failed, "
                                        "2 usage or configuration error, 130 interrupted.\n")
                .arg(PROGRAM);
    return text;
}

// Handles a command line that does not begin with a command. When both are given, the version wins
// over the help; with neither, as when the program is started without arguments, the answer is
// that a command is needed.
std::variant<CliRequest, ImmediateAnswer> parse_program_options(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // parse() only reports, while Qt's process() would print and end the program itself, past the
    // ImmediateAnswer and its exit status.
    if (!parser.parse(arguments))
        return usage_error(parser.errorText());
    if (parser.isSet(version))
        return ImmediateAnswer{QStringLiteral("%1 %2\n").arg(PROGRAM, KESTOVA_VERSION)};
    if (parser.isSet(help))
        return ImmediateAnswer{program_help()};
    return usage_error(QCoreApplication::translate("CommandLine", "a command is needed"));
}

// Made anew for each command line, once the language is chosen.
struct CommandOptions {
    // Kept out of options_of, since parse_command adds it for every command.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("CommandLine", "Show this help.")};
    QCommandLineOption json{
        QStringLiteral("json"),
        QCoreApplication::translate("CommandLine", "Write JSON for machines instead of text.")};
    // The last argument, the value's name, is what makes Qt expect a value after the option; those
    // without one are plain switches.
    QCommandLineOption port{
        QStringLiteral("port"),
        QCoreApplication::translate("CommandLine",
                                    "The board's serial port, e.g. /dev/ttyACM0 or COM5."),
        QStringLiteral("DEV")};
    // Not the program's own --version: before a command that one prints the program's version,
    // while after "flash" or "recover" this one takes a value and picks the release.
    QCommandLineOption version{
        QStringLiteral("version"),
        //: "versions" is the command's name; keep it.
        QCoreApplication::translate("CommandLine", "The release to write, as \"versions\" lists it "
                                                   "(v1.4.2) or as a version (1.4.2). Default: the "
                                                   "release the window chooses."),
        QStringLiteral("LABEL|VERSION")};
    QCommandLineOption all_boards{
        QStringLiteral("all-boards"),
        QCoreApplication::translate(
            "CommandLine",
            "Every port named \"kestova one\": any ESP32-C6 in USB Serial/JTAG mode is. Lists "
            "them with their serial numbers and asks before writing.")};
    // Asked for here only together with --watch; with --all-boards it may be left out, and the
    // request just carries the answer on.
    QCommandLineOption yes{
        {QStringLiteral("y"), QStringLiteral("yes")},
        QCoreApplication::translate("CommandLine",
                                    "Write to the boards --all-boards finds without asking; "
                                    "needed where nobody can answer (no terminal).")};
    QCommandLineOption watch{
        QStringLiteral("watch"),
        QCoreApplication::translate("CommandLine",
                                    "Station mode: write every board as it is plugged in, until "
                                    "Ctrl+C. Needs --yes.")};
    QCommandLineOption record{
        QStringLiteral("record"),
        QCoreApplication::translate("CommandLine",
                                    "Add a line per finished board to this file: CSV when its "
                                    "name ends in .csv, else JSON Lines."),
        QStringLiteral("FILE")};
    // A switch that turns something off, so parse_command stores its opposite.
    QCommandLineOption no_start_check{
        QStringLiteral("no-start-check"),
        QCoreApplication::translate("CommandLine", "Do not restart each board after its write "
                                                   "to hear whether it starts.")};
    QCommandLineOption read_first{
        QStringLiteral("read-first"),
        QCoreApplication::translate("CommandLine", "Restart each board before its write to read "
                                                   "the version it runs, for the record's "
                                                   "previous_version.")};
    QCommandLineOption log_dir{
        QStringLiteral("log-dir"),
        QCoreApplication::translate("CommandLine", "Write each board's full tool output to a file "
                                                   "per port in this folder."),
        QStringLiteral("DIR")};
};

// What is left out here is refused by Qt as unknown: "ports --port COM5" is a usage error. The
// order given is the order in the command's help.
QList<QCommandLineOption> options_of(Command command, const CommandOptions &options)
{
    switch (command) {
    case Command::Ports:
    case Command::Versions:
    case Command::Check:
        return {options.json};
    case Command::Flash:
    case Command::Recover:
        return {options.port,       options.all_boards, options.yes,     options.watch,
                options.version,    options.record,     options.log_dir, options.no_start_check,
                options.read_first, options.json};
    case Command::ChipId:
    case Command::Reboot:
    case Command::Monitor:
        return {options.port};
    case Command::Info:
        return {options.port, options.json};
    }
    return {};
}

QString command_help(const CommandInfo &info, const QCommandLineParser &parser)
{
    // The usage line is put together by hand, so a change to a command's options may need one here
    // as well as in options_of.
    QString synopsis = QStringLiteral("%1 %2").arg(PROGRAM, info.name);
    if (info.command == Command::Flash || info.command == Command::Recover)
        synopsis += QStringLiteral(" [--version LABEL|VERSION] [--record FILE] "
                                   "(--port DEV)... | --all-boards [--yes] | --watch --yes");
    else if (info.command == Command::ChipId || info.command == Command::Reboot ||
             info.command == Command::Monitor)
        synopsis += QStringLiteral(" --port DEV");
    else if (info.command == Command::Info)
        synopsis += QStringLiteral(" --port DEV [--json]");
    // Qt's own usage line names the program and an [options] it would place differently. The
    // heading after it is Qt's too, in Qt's translation.
    const char *const qt_options_heading = "Options:";
    // Qt's text holds its usage line first and the option list after; only the list is wanted.
    QString options = parser.helpText();
    // Looks the heading up in Qt's own context, so that it matches what helpText() wrote in the
    // chosen language. If it were not found, indexOf would give -1 and mid would keep the whole
    // text, with Qt's usage line in it.
    options = options.mid(
        options.indexOf(QCoreApplication::translate("QCommandLineParser", qt_options_heading)));
    //: A command's help: its usage line, what it does, then its options.
    return QCoreApplication::translate("CommandLine", "Usage: %1\n%2\n\n%3")
        .arg(synopsis, summary_text(info), options);
}

// Parses the whole command line, program name and command included, against this command's options
// alone. The checks run from the general to the particular, and the first that fails gives the
// answer.
std::variant<CliRequest, ImmediateAnswer> parse_command(const CommandInfo &info,
                                                        const QStringList &arguments)
{
    CommandOptions options;
    // Options outside this list must be asked about through `is_set`, never through the parser
    // directly.
    const QList<QCommandLineOption> applicable = options_of(info.command, options);
    QCommandLineParser parser;
    parser.addOption(options.help);
    parser.addOptions(applicable);
    // Qt warns when asked about an option it was not given.
    const auto is_set = [&](const QCommandLineOption &option) {
        // Options are matched by their names. One the command does not have counts as not given,
        // so the code below can fill one request for all the commands without asking which options
        // apply.
        return std::any_of(
                   applicable.begin(), applicable.end(),
                   [&](const QCommandLineOption &own) { return own.names() == option.names(); }) &&
               parser.isSet(option);
    };
    if (!parser.parse(arguments))
        return usage_error(parser.errorText(), info.name);
    // Comes before the checks on values, so "reboot --help" shows the help although no --port is
    // named. An unknown option beside it is still an error, as parsing fails first.
    if (parser.isSet(options.help))
        return ImmediateAnswer{command_help(info, parser)};
    // The command's name is the first positional argument.
    if (parser.positionalArguments().size() > 1) {
        return usage_error(QCoreApplication::translate("CommandLine", "unexpected argument \"%1\"")
                               .arg(parser.positionalArguments().at(1)),
                           info.name);
    }

    // Qt keeps the last of a repeated option; which one was meant cannot be known.
    for (const QCommandLineOption *single : {&options.version, &options.log_dir, &options.record}) {
        // "flash --version 1.4.1 --version 1.4.2" is refused instead of quietly writing 1.4.2.
        // --port is not among these, because repeating it is how several boards are named.
        if (is_set(*single) && parser.values(*single).size() > 1) {
            //: %1 is the option, such as --version.
            return usage_error(QCoreApplication::translate("CommandLine", "give %1 only once")
                                   .arg(QStringLiteral("--") + single->names().constLast()),
                               info.name);
        }
    }

    CliRequest request;
    request.command = info.command;
    // False as well for a command without the option; the switches below work the same way.
    request.json = is_set(options.json);
    // Without the option the request keeps its own default, and so for --log-dir and --record.
    if (is_set(options.version))
        request.version = parser.value(options.version);
    request.all_boards = is_set(options.all_boards);
    request.yes = is_set(options.yes);
    // True unless the switch is given, and so also true for commands that have no such switch.
    request.start_check = !is_set(options.no_start_check);
    request.read_first = is_set(options.read_first);
    if (is_set(options.log_dir))
        request.log_dir = parser.value(options.log_dir);
    request.watch = is_set(options.watch);
    if (is_set(options.record))
        request.record = parser.value(options.record);
    // Every name as given: a board named twice is refused once the names can be compared.
    request.ports = is_set(options.port) ? parser.values(options.port) : QStringList();
    // Catches "--port=" and an empty argument: to Qt a null string equals an empty one. One empty
    // name among good ones is enough to refuse.
    if (request.ports.contains(QString()))
        return usage_error(QCoreApplication::translate("CommandLine", "--port needs a device name"),
                           info.name);

    // These talk to a single board, so both no --port and two of them are refused.
    const bool one_port = info.command == Command::ChipId || info.command == Command::Reboot ||
                          info.command == Command::Monitor || info.command == Command::Info;
    if (one_port && request.ports.size() != 1)
        return usage_error(QCoreApplication::translate("CommandLine", "name exactly one --port"),
                           info.name);
    const bool writes = info.command == Command::Flash || info.command == Command::Recover;
    // Tested before the general rule on naming boards, so that a mix with --watch gets the message
    // that fits. Commands without --watch have it false and pass.
    if (request.watch && (request.all_boards || !request.ports.isEmpty()))
        return usage_error(QCoreApplication::translate("CommandLine",
                                                       "--watch takes every board plugged in; "
                                                       "leave out --port and --all-boards"),
                           info.name);
    // Station mode asks nobody before it writes, so the consent must be on the command line.
    if (request.watch && !request.yes)
        return usage_error(QCoreApplication::translate("CommandLine",
                                                       "--watch writes every board plugged in "
                                                       "without asking: give --yes as well"),
                           info.name);
    // True when both ways of naming boards are used or neither is. With no port and no
    // --all-boards the two sides are false and false, with both they are true and true, and either
    // is refused; with just one of them the sides differ and the request passes.
    if (writes && !request.watch && request.all_boards == !request.ports.isEmpty())
        return usage_error(QCoreApplication::translate(
                               "CommandLine", "name the boards with --port, give --all-boards, or "
                                              "--watch"),
                           info.name);
    // An empty name would look the same as no --record later on, and the run would keep no record
    // though one was asked for; so whether the option was given is tested too. The same goes for
    // --log-dir below.
    if (is_set(options.record) && request.record.isEmpty())
        return usage_error(QCoreApplication::translate("CommandLine", "--record needs a file"),
                           info.name);
    if (is_set(options.log_dir) && request.log_dir.isEmpty())
        return usage_error(QCoreApplication::translate("CommandLine", "--log-dir needs a folder"),
                           info.name);
    return request;
}

} // namespace

// Expects the program's name as the first entry, as Qt gives it. The command must come before its
// options: "--json ports" goes to the program's own options, where --json is unknown.
std::variant<CliRequest, ImmediateAnswer> parse_command_line(const QStringList &arguments)
{
    // value() gives an empty string when there is no such entry, where at() must not be called.
    const QString first = arguments.value(1);
    if (first.isEmpty() || first.startsWith(QLatin1Char('-')))
        return parse_program_options(arguments);
    for (const CommandInfo &info : commands()) {
        // An exact match, capitals included: "Flash" is an unknown command.
        if (info.name == first)
            return parse_command(info, arguments);
    }
    // No command is passed on, so the hint leads to the program's help, where the known ones are
    // listed.
    return usage_error(
        QCoreApplication::translate("CommandLine", "unknown command \"%1\"").arg(first));
}
