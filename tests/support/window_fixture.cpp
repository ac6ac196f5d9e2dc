/*
 * Brings up the main window for tests and lets them wait for its queue and its catalogue, or give
 * it a port to find.
 */
#include "support/window_fixture.h"

#include "app/option_menu.h"
#include "app/version_menu_texts.h"

#include <QtTest>

bool wait_for_drain(RecoveryToolApp &window)
{
    // The spy exists before the post, so the signal cannot be missed.
    QSignalSpy drained(&window, &RecoveryToolApp::queue_drained);
    window.msg_queue->post(worker::Log{});
    return drained.wait(5000);
}

bool wait_for_catalogue(RecoveryToolApp &window)
{
    return QTest::qWaitFor(
        [&window] { return window.version_menu->shown_text() != checking_for_updates_text(); },
        15000);
}

void offer_board_port(RecoveryToolApp &window, const QString &device_name)
{
    // The name is captured by value, because the window keeps this function after the call
    // returns.
    window.port_source = [device_name] {
        return QList<PortDescription>{
            {.device_name = device_name, .vendor_id = 0x303A, .product_id = 0x1001}};
    };
    window.refresh_ports();
}

WindowFixture::WindowFixture(const Config &config, const Theme &theme)
    : main_window(std::make_unique<RecoveryToolApp>(config, theme))
{
    main_window->show();
    // Either wait failing only warns, and the test goes on.
    if (!QTest::qWaitForWindowExposed(main_window.get()) || !wait_for_catalogue(*main_window))
        qWarning("The main window did not settle");
}
