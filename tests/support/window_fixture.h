#pragma once

#include "app/recovery_tool_app.h"
#include "app/theme.h"
#include "core/config.h"
#include "device/simulated_board.h"

#include <memory>

// A shown main window whose start-up catalogue fetch has already been applied, so that tests
// of its messages and controls see no message arrive behind their backs. Without a store
// configured, the window is in its offline state.
class WindowFixture {
public:
    explicit WindowFixture(const Config &config = {}, const Theme &theme = Theme::blue());

    RecoveryToolApp &window() { return *main_window; }

private:
    std::unique_ptr<RecoveryToolApp> main_window;
};

// Waits for the window's own drain to handle what is queued by now (the test runs on the window
// thread, so nothing drains between its posting and this wait). The drain sleeps while nothing
// waits, so this posts an empty log piece, which the drain takes last and which shows nothing.
bool wait_for_drain(RecoveryToolApp &window);

// Waits until the window has applied the result of its latest catalogue fetch.
bool wait_for_catalogue(RecoveryToolApp &window);

// Has the window find one Kestova One board, on `device_name`, and choose it. The default, the
// demo's simulated board, counts as attached, so that the stand-in tool runs on it at once.
void offer_board_port(RecoveryToolApp &window,
                      const QString &device_name = simulated_board_port().device_name);
