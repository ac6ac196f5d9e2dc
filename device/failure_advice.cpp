#include "device/failure_advice.h"

#include "device/access_rule.h"
#include "device/frontend.h"

#include <QCoreApplication>

#include <QList>

#include <array>

namespace {

struct CauseFragments {
    FailureCause cause;
    // A list that owns its fragments: an initializer_list would point into a temporary array
    // that ends with the braces that build each entry.
    QList<QLatin1String> fragments;
};

// Checked in this order; the first cause with a fragment in the output wins. Every failure to
// open the port also says "the port is busy or doesn't exist", so the system's own reason in
// brackets tells them apart. A cable pulled mid-write makes pySerial report a missing device
// inside a serial exception, so the exception is checked before the missing device.
const std::array CAUSES{
    // esptool 4's argparse words; esptool 5 parses with click and says neither. Its usage text
    // names no port or chip, so it goes first.
    CauseFragments{FailureCause::OldEsptool,
                   {QLatin1String("unrecognized arguments"), QLatin1String("invalid choice")}},
    CauseFragments{FailureCause::PortPermission, {QLatin1String("Permission denied")}},
    CauseFragments{FailureCause::PortBusy,
                   {QLatin1String("Device or resource busy"),
                    QLatin1String("Could not exclusively lock port"),
                    // Windows says this when another program has the port open.
                    QLatin1String("Access is denied")}},
    CauseFragments{FailureCause::ConnectionDropped,
                   {QLatin1String("A serial exception error occurred")}},
    CauseFragments{
        FailureCause::PortGone,
        {QLatin1String("No such file or directory"), QLatin1String("FileNotFoundError")}},
    CauseFragments{
        FailureCause::NoAnswer,
        {QLatin1String("No serial data received"), QLatin1String("Wrong boot mode detected")}},
    CauseFragments{FailureCause::WrongChip, {QLatin1String("Wrong chip argument?")}},
    CauseFragments{FailureCause::EncryptionRefused,
                   {QLatin1String("Flash encryption key is not programmed"),
                    QLatin1String("encrypt functionality in UART download mode disabled")}},
    CauseFragments{FailureCause::ConnectionDropped,
                   {QLatin1String("No more data to read from the serial port"),
                    QLatin1String("Serial data stream stopped"),
                    QLatin1String("Packet content transfer stopped"),
                    QLatin1String("Invalid head of packet"), QLatin1String("Input/output error"),
                    QLatin1String("Protocol error")}},
};

} // namespace

std::optional<FailureCause> failure_cause(QStringView output)
{
    for (const CauseFragments &entry : CAUSES) {
        for (const QLatin1String fragment : entry.fragments) {
            if (output.contains(fragment))
                return entry.cause;
        }
    }
    return std::nullopt;
}

QString failure_advice(FailureCause cause)
{
    switch (cause) {
    case FailureCause::NoAnswer:
        return QCoreApplication::translate(
            "FailureAdvice", "The board did not answer. Use a data cable plugged straight into "
                             "the computer, hold BOOT while plugging the board in, then try "
                             "again.");
    case FailureCause::PortPermission:
        return permission_advice(installed_access_rule().has_value());
    case FailureCause::PortBusy:
        return QCoreApplication::translate(
            "FailureAdvice", "Another program is using this port. Close other programs that use "
                             "it (serial monitors, other flashers) and try again.");
    case FailureCause::PortGone:
        return QCoreApplication::translate(
            "FailureAdvice", "The port is gone: the board was unplugged or reset. Replug it and "
                             "try again.");
    case FailureCause::WrongChip:
        return QCoreApplication::translate(
            "FailureAdvice", "The device on this port is not a kestova one. Choose the board's "
                             "port and try again.");
    case FailureCause::EncryptionRefused:
        return QCoreApplication::translate(
            "FailureAdvice", "This board cannot take the maker's encrypted firmware, and its "
                             "eFuses cannot be changed from here. Please contact the maker.");
    case FailureCause::ConnectionDropped:
        if (frontend() == Frontend::CommandLine) {
            //: "recover" is kestova-flash's command; keep it.
            return QCoreApplication::translate(
                "FailureAdvice", "The connection to the board dropped. Check the cable and hub, "
                                 "plug the board straight into the computer, then run recover "
                                 "again.");
        }
        //: "Recover Device" is the first line of the window's RECOVER DEVICE button; use that
        //: button's translation.
        return QCoreApplication::translate(
            "FailureAdvice", "The connection to the board dropped. Check the cable and hub, plug "
                             "the board straight into the computer, then run Recover Device.");
    case FailureCause::OldEsptool:
        return QCoreApplication::translate(
            "FailureAdvice", "This esptool is older than version 5, which Kestova Utility "
                             "needs. Install esptool 5 (for example: pipx install esptool) and "
                             "try again.");
    }
    Q_UNREACHABLE();
    return {};
}

QString permission_advice(bool access_rule_installed)
{
    if (!access_rule_installed) {
        return QCoreApplication::translate(
            "FailureAdvice", "You may not open this port. On Linux, install the board's access "
                             "rule (see the README) and replug the board, or join the dialout "
                             "group and log out and in again.");
    }
    // The rule gives the port to whoever is logged in at the seat, and takes effect on a port
    // made after it was installed.
    return QCoreApplication::translate(
        "FailureAdvice", "You may not open this port, though the board's access rule is "
                         "installed. Replug the board, then log out and in again. A remote "
                         "session has no seat: there, join the group that owns the port (ls -l "
                         "shows it; dialout on Debian) and log out and in again.");
}

QString not_starting_advice()
{
    if (frontend() == Frontend::CommandLine) {
        //: "recover" is kestova-flash's command and --version its option; keep them.
        return QCoreApplication::translate(
            "FailureAdvice", "Run recover on it again. If the board still does not start, "
                             "choose another release with --version or contact the maker.");
    }
    //: "Recover Device" is the first line of the window's RECOVER DEVICE button; use that
    //: button's translation.
    return QCoreApplication::translate(
        "FailureAdvice", "Run Recover Device again. If the board still does not start, choose "
                         "another release or contact the maker.");
}

QString download_mode_advice()
{
    return QCoreApplication::translate("FailureAdvice",
                                       "The board waits in its download mode: release its BOOT "
                                       "button, then unplug the board and plug it in again.");
}

std::optional<QString> advice_for_output(QStringView output)
{
    const std::optional<FailureCause> cause = failure_cause(output);
    if (!cause)
        return std::nullopt;
    return failure_advice(*cause);
}

QString with_advice(const QString &message, const std::optional<QString> &advice)
{
    return advice ? message + QStringLiteral("\n\n") + *advice : message;
}
