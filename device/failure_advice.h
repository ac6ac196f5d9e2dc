#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The causes of a failed tool run that users meet often enough to be told what to do.
enum class FailureCause {
    // Nothing answered on the port, or the chip was not in its download mode.
    NoAnswer,
    // The port could not be opened: this user may not, another program holds it, or it is gone.
    PortPermission,
    PortBusy,
    PortGone,
    // Another kind of chip answered.
    WrongChip,
    // The chip's eFuses refuse encrypted writing.
    EncryptionRefused,
    // The line to the board broke off part-way.
    ConnectionDropped,
    // esptool 4 refused a command line written for esptool 5.
    OldEsptool,
};

// The cause that the tool's output names, told by fragments of esptool 5's own messages that
// stay the same whatever the port, chip or file; nothing when the output names none of them.
std::optional<FailureCause> failure_cause(QStringView output);

// One or two plain sentences on what to do about `cause`. For a port this user may not open, it
// depends on whether the board's access rule is installed on this computer.
QString failure_advice(FailureCause cause);

// What to do about a port this user may not open: install the board's access rule; or, where it
// is installed already, what else keeps the port closed.
QString permission_advice(bool access_rule_installed);

// The advice for a failed run with this output, if its cause is known.
std::optional<QString> advice_for_output(QStringView output);

// What to do about a board that was written but does not start.
QString not_starting_advice();

// What to do about a board that waits in its download mode instead of starting.
QString download_mode_advice();

// A failure's fixed text with the advice, if any, after a blank line.
QString with_advice(const QString &message, const std::optional<QString> &advice);
