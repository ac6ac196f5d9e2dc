/*
 * Turns the argument list into either an Invocation ready to run or a UsageError ready to print.
 * parse_invocation consumes the options before the command word, looks the word up, has
 * globals_fit compare those options with the one accepted set, and hands the remaining arguments
 * to the parser for that command. Each parser takes its Invocation by value, fills in its own part
 * and returns it, or gives up at the first problem. Nothing is kept between calls; the file system
 * is consulted only for the files that a write names.
 */
#include "fake_esptool/invocation.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

const QString kEncrypt = QStringLiteral("--encrypt");
const QString kAddressFiles = QStringLiteral("'<address> <filename>...'");
// Must stay a power of two: parse_write rounds to sector limits by masking with kSectorSize - 1.
constexpr quint64 kSectorSize = 0x1000;

struct GlobalOption {
    QString name;
    QString value;
};

std::optional<Command> command_for(const QString &word)
{
    if (word == QLatin1String("erase_flash"))
        return Command::EraseFlash;
    if (word == QLatin1String("write_flash"))
        return Command::WriteFlash;
    if (word == QLatin1String("chip-id"))
        return Command::ChipId;
    return std::nullopt;
}

// Compares by position, so the same options in another order are refused. parse_invocation depends
// on this when it reads the port from globals[0] and the baud rate from globals[1]. The port's
// value is not checked here, while baud and chip must match exactly.
bool globals_fit(Command command, const QList<GlobalOption> &globals)
{
    if (command == Command::ChipId)
        return globals.size() == 1 && globals[0].name == QLatin1String("--port");
    return globals.size() == 3 && globals[0].name == QLatin1String("--port") &&
           globals[1].name == QLatin1String("--baud") &&
           globals[1].value == QLatin1String("921600") &&
           globals[2].name == QLatin1String("--chip") &&
           globals[2].value == QLatin1String("esp32c6");
}

// Carries both spellings: click_name's for the usage line, and the word as typed. A non-empty word
// makes main print the version line before the error.
UsageError subcommand_error(Command command, const QString &word, const QString &message)
{
    return UsageError{click_name(command), word, message, true};
}

// The offset must be spelt the way the program spells it; anything the real tool would still
// read as a number gets a message saying what is wrong with it rather than a bare refusal.
std::optional<QString> offset_problem(const QString &text)
{
    // "0x0" and "0x1000" pass. "0x01000", "0X1000" and "4096" fail here but match the second
    // pattern, so they get the message about spelling; "abc" matches neither.
    static const QRegularExpression canonical(QStringLiteral("^0x(0|[1-9a-f][0-9a-f]*)$"));
    static const QRegularExpression numeric(QStringLiteral("^(0[xX][0-9a-fA-F]+|[0-9]+)$"));
    if (canonical.match(text).hasMatch())
        return std::nullopt;
    if (numeric.match(text).hasMatch())
        return QStringLiteral("Address \"%1\" must be written as 0x and lower-case hex digits "
                              "without leading zeros.")
            .arg(text);
    return QStringLiteral("Address \"%1\" must be a number.").arg(text);
}

// Returns the text of the first check that fails. Existence has to come first, since a missing
// path is also unreadable and would otherwise be reported as a permission problem.
std::optional<QString> file_problem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("[Errno 2] No such file or directory: '%1'").arg(path);
    if (info.isDir())
        return QStringLiteral("[Errno 21] Is a directory: '%1'").arg(path);
    if (!info.isReadable())
        return QStringLiteral("[Errno 13] Permission denied: '%1'").arg(path);
    return std::nullopt;
}

std::variant<Invocation, UsageError> parse_erase(Invocation invocation, const QStringList &rest)
{
    bool force = false;
    for (const QString &arg : rest) {
        // Only the first --force is accepted; a repeated one falls through to the dash branch and
        // is refused as an unknown option.
        if (arg == QLatin1String("--force") && !force) {
            force = true;
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return subcommand_error(invocation.command, invocation.command_word,
                                    QStringLiteral("No such option: %1").arg(arg));
        } else {
            return subcommand_error(invocation.command, invocation.command_word,
                                    QStringLiteral("Got unexpected extra argument (%1)").arg(arg));
        }
    }
    // The real tool erases without --force too, but the program always sends it: without it a
    // chip with security features switched on would refuse to be erased.
    if (!force)
        return subcommand_error(invocation.command, invocation.command_word,
                                QStringLiteral("Missing option '--force'."));
    return invocation;
}

// No argument is allowed after the command word, so the loop body returns on its first pass and
// only an empty list reaches the end.
std::variant<Invocation, UsageError> parse_chip_id(Invocation invocation, const QStringList &rest)
{
    for (const QString &arg : rest) {
        const QString message = arg.startsWith(QLatin1Char('-'))
                                    ? QStringLiteral("No such option: %1").arg(arg)
                                    : QStringLiteral("Got unexpected extra argument (%1)").arg(arg);
        return subcommand_error(invocation.command, invocation.command_word, message);
    }
    return invocation;
}

std::variant<Invocation, UsageError> parse_write(Invocation invocation, const QStringList &rest)
{
    const auto refuse = [&](const QString &message) {
        return subcommand_error(invocation.command, invocation.command_word, message);
    };
    // Passes both texts to a single arg() call, so a "%1" inside a file name is not taken for a
    // placeholder.
    const auto refuse_pairs = [&](const QString &message) {
        return refuse(QStringLiteral("Invalid value for %1: %2").arg(kAddressFiles, message));
    };

    // Options first, as the real tool's parser reports them before it looks at the pairs.
    QStringList positionals;
    // Sorting by leading dash is what lets --encrypt stand between an offset and its file. It also
    // means that a file name starting with a dash is refused as an option.
    for (const QString &arg : rest) {
        if (arg == kEncrypt)
            invocation.encrypt = true;
        else if (arg.startsWith(QLatin1Char('-')))
            return refuse(QStringLiteral("No such option: %1").arg(arg));
        else
            positionals.append(arg);
    }
    if (positionals.isEmpty())
        return refuse(QStringLiteral("Missing argument %1.").arg(kAddressFiles));
    if (positionals.size() % 2 != 0)
        return refuse_pairs(
            QStringLiteral("Must be pairs of an address and the binary filename to write there."));

    // Pairs are checked left to right, offset before file, so the first problem on the command
    // line is the one reported.
    for (qsizetype i = 0; i < positionals.size(); i += 2) {
        if (const auto problem = offset_problem(positionals[i]))
            return refuse_pairs(*problem);
        if (const auto problem = file_problem(positionals[i + 1]))
            return refuse_pairs(*problem);
        WriteItem item;
        // mid(2) drops the "0x" that offset_problem has just required: "0xf000" becomes "f000",
        // read in base 16 as 61440.
        item.offset = positionals[i].mid(2).toULongLong(nullptr, 16);
        item.file = positionals[i + 1];
        invocation.items.append(item);
    }

    // Same rule as the real tool: no two files may share a flash sector.
    QList<WriteItem> sorted = invocation.items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const WriteItem &a, const WriteItem &b) { return a.offset < b.offset; });
    // First address after the sectors taken so far. A file of 0x1801 bytes at 0x1000 ends at
    // 0x2801, which rounds up to 0x3000. A next file at 0x2f00 starts in sector 0x2000, below that
    // end, and is refused; one at 0x3000 fits.
    quint64 end = 0;
    for (const WriteItem &item : sorted) {
        const quint64 size = static_cast<quint64>(QFileInfo(item.file).size());
        const quint64 sector_start = item.offset & ~(kSectorSize - 1);
        if (sector_start < end)
            return refuse_pairs(QStringLiteral("Detected overlap at address: 0x%1 for file: %2.")
                                    .arg(item.offset, 0, 16)
                                    .arg(item.file));
        end = (item.offset + size + kSectorSize - 1) & ~(kSectorSize - 1);
    }
    return invocation;
}

} // namespace

// ChipId leaves the switch for the final return, so each path yields a name. usage_box compares
// against this result to recognise write-flash.
QString click_name(Command command)
{
    switch (command) {
    case Command::EraseFlash:
        return QStringLiteral("erase-flash");
    case Command::WriteFlash:
        return QStringLiteral("write-flash");
    case Command::ChipId:
        break;
    }
    return QStringLiteral("chip-id");
}

std::variant<Invocation, UsageError> parse_invocation(const QStringList &args)
{
    QList<GlobalOption> globals;
    qsizetype i = 0;
    // Takes an option and its value per step and stops at the first word without a leading dash,
    // which is the command. A value may itself start with a dash, since it is skipped without
    // being tested.
    for (; i < args.size() && args[i].startsWith(QLatin1Char('-')); i += 2) {
        const QString &name = args[i];
        if (name != QLatin1String("--port") && name != QLatin1String("--baud") &&
            name != QLatin1String("--chip"))
            return UsageError{{}, {}, QStringLiteral("No such option: %1").arg(name), true};
        // The last field is false, so this refusal is shown as the error box alone, without usage
        // lines.
        if (i + 1 >= args.size())
            return UsageError{
                {}, {}, QStringLiteral("Option '%1' requires an argument.").arg(name), false};
        globals.append({name, args[i + 1]});
    }
    if (i >= args.size())
        return UsageError{{}, {}, QStringLiteral("Missing command."), true};

    const QString &word = args[i];
    const auto command = command_for(word);
    if (!command)
        return UsageError{{}, {}, QStringLiteral("No such command '%1'.").arg(word), true};
    if (!globals_fit(*command, globals)) {
        const QString expected = *command == Command::ChipId
                                     ? QStringLiteral("--port PORT")
                                     : QStringLiteral("--port PORT --baud 921600 --chip esp32c6");
        return UsageError{
            {},
            {},
            QStringLiteral("The stand-in takes exactly '%1' before '%2'.").arg(expected, word),
            true};
    }

    Invocation invocation;
    invocation.command = *command;
    invocation.command_word = word;
    // globals_fit has already ensured that the first entry is --port and that a second, if there
    // is one, is --baud.
    invocation.port = globals[0].value;
    if (globals.size() > 1)
        invocation.baud = globals[1].value;

    const QStringList rest = args.mid(i + 1);
    switch (*command) {
    case Command::EraseFlash:
        return parse_erase(invocation, rest);
    case Command::WriteFlash:
        return parse_write(invocation, rest);
    case Command::ChipId:
        break;
    }
    return parse_chip_id(invocation, rest);
}
