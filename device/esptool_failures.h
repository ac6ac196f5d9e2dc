#pragma once

#include "device/tool_outcome.h"

#include <QString>

#include <optional>

// What an operation reports for a tool run that did not complete: "esptool exited with code N"
// or "esptool failed: ..."; nothing for a run that completed.
std::optional<QString> esptool_failure_message(const ToolOutcome &outcome);

// The failure text when no flashing tool can be found.
QString esptool_not_found_text();
