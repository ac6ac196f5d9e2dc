#include "device/esptool_failures.h"

#include <QCoreApplication>

std::optional<QString> esptool_failure_message(const ToolOutcome &outcome)
{
    switch (outcome.kind) {
    case ToolOutcome::Kind::Completed:
        return std::nullopt;
    case ToolOutcome::Kind::Exited:
        return QCoreApplication::translate("EsptoolFailures", "esptool exited with code %1")
            .arg(outcome.exit_status);
    case ToolOutcome::Kind::Failed:
        return QCoreApplication::translate("EsptoolFailures", "esptool failed: %1")
            .arg(outcome.error);
    }
    Q_UNREACHABLE();
    return std::nullopt;
}

bool is_old_esptool_refusal(QStringView output)
{
    // esptool 4's argparse words; esptool 5 parses with click and says neither.
    return output.contains(QLatin1String("unrecognized arguments")) ||
           output.contains(QLatin1String("invalid choice"));
}

QString old_esptool_hint()
{
    return QCoreApplication::translate("EsptoolFailures",
                                       "This esptool is older than version 5, which Kestova "
                                       "Utility needs. Install esptool 5 (for example: pipx "
                                       "install esptool) and try again.\n");
}

QString esptool_not_found_text()
{
    return QCoreApplication::translate(
        "EsptoolFailures",
        "esptool was not found; install esptool 5 or place it next to the program");
}
