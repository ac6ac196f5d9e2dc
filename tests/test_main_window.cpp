/*
 * Builds the main window, RecoveryToolApp, and compares what it shows and how it answers to
 * clicks, keys, port changes, themes and the system's dark mode. Each test after the first gets a
 * new window from WindowFixture, so no window state passes from one test to the next; the first
 * makes its own store and window, because it has to look before the catalogue has arrived. Tests
 * act through the widgets or the window's public members, then read the same widgets back.
 * Whatever the event loop delivers later is awaited first, with wait_for_catalogue, wait_for_drain
 * or the QTRY macros.
 */
#include "app/fraction_progress_bar.h"
#include "app/option_menu.h"
#include "app/recovery_tool_app.h"
#include "app/terminal_console.h"
#include "device/port_description.h"
#include "fake_store/fake_store.h"
#include "support/painted_fill.h"
#include "support/window_fixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QtTest>

namespace {

// Only the window's ground and its text are set, near-black 0x20 behind near-white 0xee; every
// other role keeps the value a default QPalette gives it. Light text on a dark ground is what
// marks this palette as a dark one.
QPalette dark_palette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    return palette;
}

// Switches the system to dark mode or back as the program reads it (on Windows its setting for
// apps, elsewhere the palette), and leaves it as it found it. A palette change is how the window
// hears of a switch either way.
class SystemAppearance {
public:
    // The setting goes back before the palette, because the palette change is what makes the
    // window look again, and by then the setting has to be the old one.
    ~SystemAppearance()
    {
#ifdef Q_OS_WIN
        // An invalid variant means that the value was absent before the test. It is then removed
        // instead of being written back, since an absent value and a written one are different
        // states to leave behind.
        if (original_setting.isValid())
            personalize.setValue(APPS_USE_LIGHT_THEME, original_setting);
        else
            personalize.remove(APPS_USE_LIGHT_THEME);
#endif
        QApplication::setPalette(original_palette);
    }

    void set_dark(bool dark)
    {
#ifdef Q_OS_WIN
        // The setting asks whether apps are light, so the argument is turned round: dark writes 0
        // and light writes 1. It is written before the palette changes, for the window reads it
        // when it hears of that change.
        personalize.setValue(APPS_USE_LIGHT_THEME, dark ? 0 : 1);
#endif
        QApplication::setPalette(dark ? dark_palette() : original_palette);
    }

private:
    const QPalette original_palette = QApplication::palette();
#ifdef Q_OS_WIN
    static constexpr const char *APPS_USE_LIGHT_THEME = "AppsUseLightTheme";
    QSettings personalize{
        "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        QSettings::NativeFormat};
    // Members are initialised in the order of their declaration, so this line has to stay below
    // personalize, which it reads from.
    const QVariant original_setting = personalize.value(APPS_USE_LIGHT_THEME);
#endif
};

// Ports as the system names them. The built-in UART says nothing of USB, so neither system's
// port rule lists it; Windows lists only USB ports, and its empty menu says so.
#ifdef Q_OS_WIN
const QString UART = "COM1", BOARD = "COM3", SECOND_BOARD = "COM4", BRIDGE = "COM5", STALE = "COM9";
const QString NO_DEVICES = "No USB serial devices found";
#else
const QString UART = "/dev/ttyS0", BOARD = "/dev/ttyACM0", SECOND_BOARD = "/dev/ttyACM1",
              BRIDGE = "/dev/ttyUSB0", STALE = "/dev/ttyACM7";
const QString NO_DEVICES = "No serial devices found";
#endif

// Makes the label under which a port stands in the menu and in port_map: the text "kestova one"
// and the port "COM3" give "kestova one (COM3)". Both arguments go to one arg() call, so a percent
// sign followed by a digit in the text is not taken for a place marker.
QString listed(const QString &text, const QString &port)
{
    return QString("%1 (%2)").arg(text, port);
}

// Asks the accessibility interface, as a screen reader does, so it also finds the names that Qt
// derives from a widget's text where no accessible name was set. The control must have such an
// interface, for the pointer is used at once.
QString accessible_name(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

} // namespace

// Qt Test runs the private slots as tests, in the order of their declaration. A slot whose name
// ends in _data is no test of its own: it fills the table for the slot it is named after, which
// then runs once for each row.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void opens_in_its_start_state()
    {
        // A store that holds the catalogue request keeps the window in its start state.
        auto store = std::make_unique<FakeStore>();
        QVERIFY(store->start());
        StoreFault held;
        held.delivery = StoreFault::Delivery::StallBeforeHead;
        // The fault has to be in place before the window is built, for the window asks for the
        // catalogue without being told to; no call in this test starts the fetch.
        store->set_fault("versions.json", held);
        Config config;
        config.SUPABASE_URL = store->address();
        config.SUPABASE_KEY = "anon-key";
        config.FIRMWARE_TOKEN = "firmware-token";
        RecoveryToolApp window(config, Theme::blue());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(window.windowTitle(), QString("Kestova Utility"));
        QCOMPARE(window.size(), QSize(700, 400));
        QVERIFY(!window.btn_recover->isEnabled());
        QVERIFY(!window.btn_flash->isEnabled());
        QCOMPARE(window.btn_recover->text(), QString("RECOVER DEVICE\n(Erase All + Flash)"));
        QCOMPARE(window.btn_flash->text(), QString("FLASH FIRMWARE\n(Update Only)"));
        QCOMPARE(window.lbl_status->text(), QString("Initializing..."));
        QCOMPARE(window.version_menu->shown_text(), QString("Checking for updates..."));
        // The notice is a real entry of the menu and not just a text painted over it, so the list
        // of choices holds it too. The menu is disabled meanwhile, which keeps a user from
        // choosing it.
        QCOMPARE(window.version_menu->choices(), QStringList{"Checking for updates..."});
        QVERIFY(!window.version_menu->isEnabled());
        QVERIFY(!window.console_frame->isVisible());
        QCOMPARE(window.btn_toggle_log->text(), QString("Show Log"));
        QCOMPARE(window.console()->toPlainText(), QString("Ready. Connect device via USB.\n"));
        QVERIFY(!window.console()->isReadOnly());
        QCOMPARE(window.progress_bar->fraction(), 0.0);
        QCOMPARE(window.recovery_running, false);
        QCOMPARE(window.current_step_base, 0.0);
        QCOMPARE(window.current_step_scale, 1.0);

        // findChildren also looks below the direct children, so a count of one rules out submenus
        // as well as a second menu in the bar.
        const QList<QMenu *> menus = window.menuBar()->findChildren<QMenu *>();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->title(), QString("&Tools"));
        QStringList entries;
        for (const QAction *action : menus[0]->actions())
            entries << action->text();
        // A separator (no text) sets the console and Save Log apart from the entries that act on
        // the board.
        QCOMPARE(entries, QStringList({"Reboot Device", "Read Chip ID", "Clear Screen",
                                       "Board Info...", "", "Board Console...", "Save Log..."}));
        QVERIFY(!menus[0]->isTearOffEnabled());

        // Let the fetch end before the window goes: a store that goes away fails it.
        QTRY_VERIFY_WITH_TIMEOUT(!store->requested_paths().isEmpty(), 5000);
        // Destroying the store cuts the held reply off, and the fetch ends as a failure. The
        // request was awaited just before, so that there is one to cut off.
        store.reset();
        QVERIFY(wait_for_catalogue(window));
        QCOMPARE(window.version_menu->shown_text(), QString("Offline — no versions found"));
    }

    void log_toggle_resizes_and_scrolls_to_the_end()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        // Far more lines than the log can show at once, so that its scroll bar has a range and its
        // end is a different place from its start.
        for (int i = 0; i < 200; ++i)
            window.console()->appendPlainText(QStringLiteral("line %1").arg(i));

        window.btn_toggle_log->click();
        QVERIFY(window.console_frame->isVisible());
        QCOMPARE(window.btn_toggle_log->text(), QString("Hide Log"));
        QCOMPARE(window.size(), QSize(700, 600));
        QScrollBar *scroll = window.console()->verticalScrollBar();
        // With a maximum of 0 the comparison after this one would hold even if nothing had been
        // scrolled.
        QVERIFY(scroll->maximum() > 0);
        QCOMPARE(scroll->value(), scroll->maximum());

        window.btn_toggle_log->click();
        QVERIFY(!window.console_frame->isVisible());
        QCOMPARE(window.btn_toggle_log->text(), QString("Show Log"));
        // Hiding the log gives a height of 350, not the 400 that the start-state test finds, so
        // showing and hiding it once does not lead back to the opening size.
        QCOMPARE(window.size(), QSize(700, 350));

        window.btn_toggle_log->click();
        QCOMPARE(window.size(), QSize(700, 600));
    }

    void drain_scrolls_only_a_shown_log()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        // The log starts hidden, so this first toggle shows it; the second one further down hides
        // it again.
        window.toggle_log();
        QScrollBar *scroll = window.console()->verticalScrollBar();
        for (int i = 0; i < 40; ++i)
            window.msg_queue->post(worker::Log{QStringLiteral("tool line %1\n").arg(i)});
        QVERIFY(wait_for_drain(window));
        QVERIFY(scroll->maximum() > 0);
        QCOMPARE(scroll->value(), scroll->maximum());

        window.toggle_log();
        // Moved away from the end on purpose: if the drain scrolled a hidden log, the value would
        // no longer be 0 after the next message.
        scroll->setValue(0);
        window.msg_queue->post(worker::Log{"hidden line\n"});
        QVERIFY(wait_for_drain(window));
        QCOMPARE(scroll->value(), 0);
    }

    void choice_menus_and_their_lists_use_the_menus_fonts()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        for (const auto &[menu, pixels] :
             {std::pair{window.version_menu, 12}, {window.port_menu, 13}}) {
            // QFontInfo tells the size of the font really in use, while the QFont alone would only
            // repeat what was asked for.
            QCOMPARE(QFontInfo(menu->font()).pixelSize(), pixels);
            menu->showPopup();
            QCOMPARE(QFontInfo(menu->view()->font()).pixelSize(), pixels);
            menu->hidePopup();
        }
        // A font given to a menu already on screen reaches its list too.
        QFont larger = window.port_menu->font();
        // 20 is neither menu's own size (12 and 13), so finding it in the list shows that it came
        // from this font.
        larger.setPixelSize(20);
        window.port_menu->setFont(larger);
        window.port_menu->showPopup();
        QCOMPARE(QFontInfo(window.port_menu->view()->font()).pixelSize(), 20);
        window.port_menu->hidePopup();
    }

    void port_menu_without_usb_ports_and_its_refresh()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        // Only a built-in UART, which is never listed.
        window.port_source = [] { return QList<PortDescription>{{.device_name = UART}}; };
        // refresh_ports takes its ports from port_source, so with the source replaced the result
        // does not depend on what is plugged into the machine running the test.
        window.refresh_ports();
        QCOMPARE(window.port_menu->choices(), QStringList{NO_DEVICES});
        QCOMPARE(window.port_menu->shown_text(), NO_DEVICES);
        // The notice is shown but is not a selection: port_var stays empty, and so
        // _get_selected_port has no port to give.
        QCOMPARE(window.port_var, QString());
        QVERIFY(!window._get_selected_port());

        // A refresh rebuilds the menu and the map from nothing.
        window.port_map.insert(listed("kestova one", BOARD), BOARD);
        window.port_menu->set_choices({listed("kestova one", BOARD)});
        window.port_var = listed("kestova one", BOARD);
        // Shows that the hand-made entry works, its label leading through port_map to the device
        // name. Otherwise the empty results after the refresh could come from an entry that had
        // never counted.
        QCOMPARE(window._get_selected_port(), std::optional<QString>(BOARD));
        window.btn_refresh->click();
        QVERIFY(window.port_map.isEmpty());
        QCOMPARE(window.port_menu->choices(), QStringList{NO_DEVICES});
        QCOMPARE(window.port_var, QString());
        QVERIFY(!window._get_selected_port());
    }

    void port_refresh_lists_the_boards_and_selects_the_first()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        const PortDescription board{.device_name = BOARD,
                                    .description = "USB JTAG/serial debug unit",
                                    .vendor_id = 0x303A,
                                    .product_id = 0x1001};
        // An adapter that is not taken for a board is labelled from its own fields: description,
        // product, maker and then the two ids, padded to four hexadecimal digits, so that 0x1A and
        // 0x2B read 001A:002B.
        const PortDescription bridge{.device_name = BRIDGE,
                                     .description = "Bridge",
                                     .usb_product = "Adapter",
                                     .usb_manufacturer = "Maker",
                                     .vendor_id = 0x1A,
                                     .product_id = 0x2B};
        PortDescription second_board = board;
        second_board.device_name = SECOND_BOARD;
        // The order is mixed on purpose. The bridge comes before the second board and the UART
        // lies between them, so the expected list shows both that boards move ahead of other
        // adapters and that the UART drops out: four ports give three labels.
        QList<PortDescription> plugged{board, {.device_name = UART}, bridge, second_board};
        // Captured by reference, so that a port taken out of the list later in the test is missing
        // at the next refresh.
        window.port_source = [&plugged] { return plugged; };
        window.port_map.insert(listed("stale", STALE), STALE);

        window.btn_refresh->click();
        const QStringList choices{listed("kestova one", BOARD), listed("kestova one", SECOND_BOARD),
                                  listed("Bridge - Adapter / Maker / VID:PID=001A:002B", BRIDGE)};
        QCOMPARE(window.port_menu->choices(), choices);
        QCOMPARE(window.port_menu->shown_text(), choices[0]);
        QCOMPARE(window.port_var, choices[0]);
        QCOMPARE(window._get_selected_port(), std::optional<QString>(BOARD));
        QCOMPARE(window.port_map.keys().size(), 3);
        QVERIFY(!window.port_map.contains(listed("stale", STALE)));

        // The user picks the bridge; it is then unplugged and the list refreshed.
        window.port_menu->setFocus();
        // A key press counts as the user's choice: QComboBox sends its activated signals for it,
        // but not for an index set by code. End goes to the last entry, the bridge.
        QTest::keyClick(window.port_menu, Qt::Key_End);
        QCOMPARE(window.port_var, choices[2]);
        QCOMPARE(window._get_selected_port(), std::optional<QString>(BRIDGE));
        // In this list the bridge has index 2, after the board (0) and the UART (1); the second
        // board moves up into its place.
        plugged.removeAt(2);
        window.btn_refresh->click();
        QCOMPARE(window.port_menu->choices(), QStringList({choices[0], choices[1]}));
        QCOMPARE(window.port_var, choices[0]);
        QVERIFY(!window.port_map.contains(choices[2]));
    }

    void window_icon_prefers_the_png_data()
    {
        QTest::addColumn<bool>("with_png");
        QTest::addColumn<bool>("with_ico");
        QTest::addColumn<bool>("png_damaged");
        // An invalid colour stands for "no icon expected", and the test takes a branch of its own
        // for it.
        QTest::addColumn<QColor>("expected");
        QTest::newRow("both: the PNG") << true << true << false << QColor(Qt::red);
        QTest::newRow("only the ICO") << false << true << false << QColor(Qt::blue);
        QTest::newRow("neither: the default icon") << false << false << false << QColor();
        // An intact ICO lies beside the damaged PNG and is still not used: a PNG that is there
        // wins by being there, not by being readable.
        QTest::newRow("a PNG that is no image: the default icon")
            << true << true << true << QColor();
    }

    void window_icon_prefers_the_png()
    {
        QFETCH(bool, with_png);
        QFETCH(bool, with_ico);
        QFETCH(bool, png_damaged);
        QFETCH(QColor, expected);
        // Each test program's own directory is its base directory.
        const QDir resources(QCoreApplication::applicationDirPath() + "/resources");
        QVERIFY(resources.mkpath("."));
        // Runs however the test ends, also when a failed QVERIFY returns early, so that one row's
        // icons are not found by the next row or by a later window.
        const auto remove_resources =
            qScopeGuard([resources] { QDir(resources).removeRecursively(); });
        const auto write_icon = [&resources](const QString &name, QColor colour,
                                             const char *format) {
            QImage image(32, 32, QImage::Format_ARGB32);
            image.fill(colour);
            return image.save(resources.filePath(name), format);
        };
        if (with_png)
            QVERIFY(write_icon("app_icon.png", Qt::red, "PNG"));
        if (png_damaged) {
            // Opens the file that write_icon has just made and empties it, so the name stays while
            // the content is no longer an image. The QFile closes at the end of this block, which
            // puts the text on disk before the window is built.
            QFile png(resources.filePath("app_icon.png"));
            QVERIFY(png.open(QIODevice::WriteOnly | QIODevice::Truncate));
            png.write("cut off by a failed copy");
        }
        if (with_ico)
            QVERIFY(write_icon("app_icon.ico", Qt::blue, "ICO"));

        // The window is built only once the files are in place, for its icon is read straight
        // afterwards with nothing in between to load it again.
        WindowFixture fixture;
        const QIcon icon = fixture.window().windowIcon();
        if (!expected.isValid()) {
            QVERIFY(icon.isNull());
            return;
        }
        // Each image is filled with a single colour, so one pixel from the middle is enough to
        // tell which file was loaded.
        QCOMPARE(icon.pixmap(32).toImage().pixelColor(16, 16), expected);
    }

    void theme_colours_are_used()
    {
        QString error;
        const std::optional<Theme> theme = Theme::parse(
            "{\"button\": {\"fill\": [\"#123456\", \"#654321\"]}}", Theme::blue(), &error);
        QVERIFY2(theme, qPrintable(error));

        WindowFixture themed({}, *theme);
        QCOMPARE(painted_fill(themed.window().btn_refresh), QColor("#123456"));
        // The window's own colours stay whatever the theme says.
        QCOMPARE(painted_fill(themed.window().btn_flash), QColor("#FF5C00"));

        // The themed window is still open while this one is built and painted, so the comparison
        // also shows that a theme belongs to its window and not to the whole program.
        WindowFixture blue;
        QCOMPARE(painted_fill(blue.window().btn_refresh), Theme::blue().button.fill.light);
    }

    void follows_the_system_dark_mode_live()
    {
        // Declared before the fixture and therefore destroyed after it: the window is already gone
        // when the system's own appearance comes back.
        SystemAppearance system;
        system.set_dark(true);
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        QCOMPARE(painted_fill(window.btn_refresh), Theme::blue().button.fill.dark);
        QCOMPARE(painted_fill(window.console_frame), Theme::blue().frame.fill.dark);

        system.set_dark(false);
        // The change reaches the window through the event loop, so this comparison is repeated
        // until it holds. The frame is compared once, since it has to have changed together with
        // the button.
        QTRY_COMPARE(painted_fill(window.btn_refresh), Theme::blue().button.fill.light);
        QCOMPARE(painted_fill(window.console_frame), Theme::blue().frame.fill.light);
    }

    void accessible_names_hold_the_visible_texts()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        const QList<QWidget *> labelled{
            window.lbl_title,      window.lbl_subtitle,    window.lbl_firmware, window.lbl_port,
            window.lbl_status,     window.btn_refresh,     window.btn_recover,  window.btn_flash,
            window.btn_toggle_log, window.btn_check_update};
        for (QWidget *control : labelled) {
            // Labels and buttons have no common base class with a text() method, but both have a
            // "text" property, so one loop can serve them all.
            const QString visible = control->property("text").toString();
            const QString name = accessible_name(control);
            // The name may say more than the control shows, but the visible words must be in it,
            // so that somebody who speaks what they see reaches the control.
            QVERIFY2(name.contains(visible), qPrintable(visible + " / " + name));
        }
        QCOMPARE(window.version_menu->accessibleName(),
                 "Firmware: " + window.version_menu->shown_text());
        QCOMPARE(window.port_menu->accessibleName(),
                 "Device Port: " + window.port_menu->shown_text());
        QCOMPARE(accessible_name(window.console()), QString("Log"));
        QCOMPARE(accessible_name(window.progress_bar), QString("Progress"));
        // The menu's mnemonic mark is not read out, as it is not shown.
        QAccessibleInterface *menu_bar = QAccessible::queryAccessibleInterface(window.menuBar());
        QCOMPARE(menu_bar->childCount(), 1);
        QCOMPARE(menu_bar->child(0)->text(QAccessible::Name), QString("Tools"));
        // A new fetch changes the text that the menu shows, and the accessible name has to follow
        // it at once instead of keeping the one from before.
        window.check_for_updates();
        QCOMPARE(window.version_menu->accessibleName(),
                 QString("Firmware: Checking for updates..."));
        QVERIFY(wait_for_catalogue(window));
    }

    void tab_walks_the_controls_top_to_bottom()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        // QApplication::focusWidget() is null as long as none of the program's windows is active,
        // so the walk cannot start earlier.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Every control as it is when a board and the releases are there, with the log shown.
        for (QWidget *control :
             {static_cast<QWidget *>(window.version_menu),
              static_cast<QWidget *>(window.btn_recover), static_cast<QWidget *>(window.btn_flash)})
            control->setEnabled(true);
        // Tab passes over hidden widgets as it does over disabled ones, so the console only has a
        // place in the walk while the log is shown.
        window.toggle_log();
        const QList<QWidget *> expected{
            window.version_menu, window.btn_check_update, window.port_menu,      window.btn_refresh,
            window.btn_recover,  window.btn_flash,        window.btn_toggle_log, window.console()};

        window.version_menu->setFocus(Qt::TabFocusReason);
        // The list begins with the control that has the focus before the first key. Eight presses
        // for eight controls then give nine entries, the last of them the first control again.
        QList<QWidget *> reached{QApplication::focusWidget()};
        for (qsizetype step = 0; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.append(QApplication::focusWidget());
        }
        // Tab leaves the log instead of typing into it, and comes round to the top again.
        QCOMPARE(reached, expected + QList<QWidget *>{window.version_menu});
        QCOMPARE(window.console()->toPlainText(), QString("Ready. Connect device via USB.\n"));
    }

    void focused_button_takes_space_and_enter_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    // A QPushButton takes Space anywhere, but Return and Enter depend on its autoDefault property,
    // which is off by default outside a dialog. So each of the three keys has a row of its own.
    void focused_button_takes_space_and_enter()
    {
        QFETCH(int, key);
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.btn_toggle_log->setFocus(Qt::TabFocusReason);

        QTest::keyClick(window.btn_toggle_log, Qt::Key(key));
        QVERIFY(window.console_frame->isVisible());
        QCOMPARE(window.btn_toggle_log->text(), QString("Hide Log"));
    }

    void alt_t_opens_the_tools_menu()
    {
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QMenu *tools = window.menuBar()->findChild<QMenu *>();

        QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(tools->isVisible());
        // Opened from the keyboard, the menu already has its first entry active, so the arrow keys
        // and Enter work without a first step into it.
        QCOMPARE(tools->activeAction(), window.action_reboot_device);
        QTest::keyClick(tools, Qt::Key_Escape);
        QTRY_VERIFY(!tools->isVisible());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
