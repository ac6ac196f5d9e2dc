#pragma once

#include "app/config.h"
#include "app/recovery_tool_app.h"
#include "app/theme.h"

#include <memory>

// A shown main window with no store configured, for tests of what the window does with its
// messages and controls.
class WindowFixture {
public:
    explicit WindowFixture(const Config &config = {}, const Theme &theme = Theme::blue());

    RecoveryToolApp &window() { return *main_window; }

private:
    std::unique_ptr<RecoveryToolApp> main_window;
};
