#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// The commands the stand-in answers, each in the one shape the program sends it:
//   --port DEV --baud 921600 --chip esp32c6 erase_flash --force
//   --port DEV --baud 921600 --chip esp32c6 write_flash [--encrypt] OFFSET FILE ...
//     (--encrypt may stand anywhere among the pairs, and more than once)
//   --port DEV chip-id
// ("version" alone is answered before any of this, in main.cpp.)
// The real tool takes many more spellings (and now prefers "erase-flash"); the stand-in refuses
// them so that a change in what the program sends shows up in the tests.
enum class Command { EraseFlash, WriteFlash, ChipId };

struct WriteItem {
    quint64 offset = 0;
    QString file; // as given on the command line: the real tool names files that way
};

struct Invocation {
    Command command = Command::ChipId;
    QString command_word; // as given: decides the deprecation warning
    QString port;
    QString baud; // empty when not given, as for chip-id
    QList<WriteItem> items;
    // As in the real tool, one switch for the whole write command, wherever it stands and however
    // often it is given: every file of the command is written encrypted.
    bool encrypt = false;
};

// A refusal in the real tool's command-line style. command_name is the subcommand whose usage
// line is shown (empty for the top level); command_word is set once the command was recognised,
// because the real tool prints its deprecation warning and version line before checking the
// command's own arguments.
struct UsageError {
    QString command_name;
    QString command_word;
    QString message;
    bool show_usage = true;
};

std::variant<Invocation, UsageError> parse_invocation(const QStringList &args);

// The subcommand name the real tool's usage text uses ("erase-flash" for "erase_flash").
QString click_name(Command command);
