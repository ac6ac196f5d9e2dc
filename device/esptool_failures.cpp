/*
 * Words the result of a tool run for the user; a completed run gives no text, so a caller can take
 * any text it gets as the failure.
 */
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

// Used as a failed outcome's error, it is shown after "esptool failed: ".
QString esptool_not_found_text()
{
    return QCoreApplication::translate(
        "EsptoolFailures",
        "esptool was not found; install esptool 5 or place it next to the program");
}
