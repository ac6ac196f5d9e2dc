#pragma once

#include <chrono>
#include <functional>

class RecoveryToolApp;

// Runs the event loop until `condition` holds, checking it at once and after each of the
// window's drains; false when `limit` passes first.
bool wait_for_window(RecoveryToolApp &window, const std::function<bool()> &condition,
                     std::chrono::milliseconds limit = std::chrono::seconds(60));
