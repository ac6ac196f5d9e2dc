#pragma once

#include "device/tool_outcome.h"

#include <QString>
#include <QStringView>

#include <optional>

// What an operation reports for a tool run that did not complete: "esptool exited with code N"
// or "esptool failed: ..."; nothing for a run that completed.
std::optional<QString> esptool_failure_message(const ToolOutcome &outcome);

// Whether this output is esptool 4 refusing a command line written for esptool 5 (the only
// version that knows "chip-id" and takes these write arguments).
bool is_old_esptool_refusal(QStringView output);

// The line added to the log after such a refusal.
QString old_esptool_hint();

// The failure text when no flashing tool can be found.
QString esptool_not_found_text();
