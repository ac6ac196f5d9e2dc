#pragma once

#include "core/config.h"
#include "app/recovery_tool_app.h"
#include "app/theme.h"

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

// Waits until the window has applied the result of its latest catalogue fetch.
bool wait_for_catalogue(RecoveryToolApp &window);
