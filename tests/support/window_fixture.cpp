#include "support/window_fixture.h"

#include <QtTest>

WindowFixture::WindowFixture(const Config &config, const Theme &theme)
    : main_window(std::make_unique<RecoveryToolApp>(config, theme))
{
    main_window->show();
    if (!QTest::qWaitForWindowExposed(main_window.get()))
        qWarning("The main window was not exposed");
}
