#include "app/recovery_tool_app.h"

#include "app/action_button_texts.h"
#include "app/appearance.h"
#include "app/fraction_progress_bar.h"
#include "app/option_menu.h"
#include "app/terminal_console.h"
#include "app/version_menu_texts.h"
#include "app/window_icon.h"
#include "app/window_style.h"
#include "store/release_manager.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFont pixel_font(int pixel_size, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

QFrame *framed_panel(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setProperty("framed", true);
    return frame;
}

QPushButton *button(const QString &text, const QString &object_name, QWidget *parent)
{
    auto *control = new QPushButton(text, parent);
    control->setObjectName(object_name);
    control->setCursor(Qt::PointingHandCursor);
    // Enter presses the focused button as Space does, as it would in a dialog.
    control->setAutoDefault(true);
    return control;
}

} // namespace

RecoveryToolApp::RecoveryToolApp(const Config &config, Theme theme, QWidget *parent)
    : QMainWindow(parent)
    , release_manager(std::make_shared<const ReleaseManager>(config))
    , theme(std::move(theme))
    , secrets{config.SUPABASE_KEY, config.FIRMWARE_TOKEN}
{
    WindowIconLoading icon;
    setWindowTitle(tr("Kestova Utility"));
    resize(700, 400);
    // Styled before the controls exist, each control is polished once as it is shown; styled
    // after, every control is polished again (2.6 ms of the start-up). A control the style
    // sheet polishes as it is created keeps the font it had then, so every control with text
    // gets its size explicitly.
    apply_appearance();
    build_menu_bar();
    setCentralWidget(build_controls());
    // A file that is missing or cannot be loaded leaves the platform's default icon.
    if (const QIcon decoded = icon.take(); !decoded.isNull())
        setWindowIcon(decoded);

    refresh_ports();
    check_for_updates();
    check_queue();
}

void RecoveryToolApp::build_menu_bar()
{
    // Alt+T opens it; the "&" marks the mnemonic and is not shown.
    QMenu *tools = menuBar()->addMenu(tr("&Tools"));
    action_reboot_device = tools->addAction(tr("Reboot Device"));
    action_read_chip_id = tools->addAction(tr("Read Chip ID"));
    //: Tools menu: asks the board to clear its own display.
    action_clear_screen = tools->addAction(tr("Clear Screen"));
    tools->addSeparator();
    action_board_console = tools->addAction(tr("Board Console..."));
    action_save_log = tools->addAction(tr("Save Log..."));
    // Usable during an operation too: each entry reports for itself when the port is taken.
    connect(action_reboot_device, &QAction::triggered, this, &RecoveryToolApp::tool_reboot_device);
    connect(action_read_chip_id, &QAction::triggered, this, &RecoveryToolApp::tool_read_chip_id);
    connect(action_clear_screen, &QAction::triggered, this, &RecoveryToolApp::tool_clear_screen);
    connect(action_save_log, &QAction::triggered, this, &RecoveryToolApp::tool_save_log);
    connect(action_board_console, &QAction::triggered, this, &RecoveryToolApp::tool_board_console);
}

QWidget *RecoveryToolApp::build_controls()
{
    auto *central = new QWidget(this);
    central->setFont(pixel_font(13));
    // The window's sizes are part of its design (700 x 350 with the log hidden). Where the
    // platform's fonts make the rows a few pixels taller than that, the window still takes
    // those sizes and the bottom margin gives way, rather than the window growing.
    central->setMinimumSize(560, 280);
    auto *rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // Row 0: header with title, subtitle and the firmware version line.
    auto *header = new QVBoxLayout;
    header->setContentsMargins(20, 20, 20, 10);
    header->setSpacing(0);
    lbl_title = new QLabel(tr("Kestova Utility"), central);
    lbl_title->setFont(pixel_font(24, true));
    lbl_subtitle = new QLabel(tr("System Repair & Firmware Restoration Utility"), central);
    lbl_subtitle->setFont(pixel_font(14));
    header->addWidget(lbl_title);
    header->addWidget(lbl_subtitle);

    auto *version_line = new QHBoxLayout;
    version_line->setContentsMargins(0, 5, 0, 0);
    version_line->setSpacing(0);
    //: Before the menu of firmware versions to install.
    lbl_firmware = new QLabel(tr("Firmware:"), central);
    lbl_firmware->setObjectName(QStringLiteral("lbl_firmware"));
    lbl_firmware->setFont(pixel_font(12));
    version_menu = new OptionMenu(lbl_firmware->text(), central);
    version_menu->setFixedSize(220, 24);
    version_menu->setFont(pixel_font(12));
    version_menu->set_choices({checking_for_updates_text()});
    version_menu->setEnabled(false);
    btn_check_update =
        //: Small button (80 px) that fetches the list of firmware versions again.
        button(tr("↻ Refresh"), QStringLiteral("btn_check_update"), central);
    btn_check_update->setFixedSize(80, 24);
    btn_check_update->setFont(pixel_font(11));
    version_line->addWidget(lbl_firmware);
    version_line->addSpacing(8);
    version_line->addWidget(version_menu);
    version_line->addSpacing(10);
    version_line->addWidget(btn_check_update);
    version_line->addStretch(1);
    header->addLayout(version_line);
    rows->addLayout(header);

    // Row 1: the connection panel.
    auto *connection_row = new QHBoxLayout;
    connection_row->setContentsMargins(20, 10, 20, 10);
    QFrame *connection_panel = framed_panel(central);
    auto *connection = new QHBoxLayout(connection_panel);
    connection->setContentsMargins(15, 15, 10, 15);
    connection->setSpacing(0);
    //: Before the menu of serial ports the board may be on.
    lbl_port = new QLabel(tr("Device Port:"), connection_panel);
    lbl_port->setFont(pixel_font(13, true));
    port_menu = new OptionMenu(lbl_port->text(), connection_panel);
    // The port row is 20 px high, as the window was designed; the style sheet's own size hints
    // would make its controls 18.
    port_menu->setFixedSize(250, 20);
    port_menu->setFont(pixel_font(13));
    btn_refresh =
        //: Button (100 px) that lists the serial ports again.
        button(tr("Refresh Ports"), QStringLiteral("btn_refresh"), connection_panel);
    btn_refresh->setFixedSize(100, 20);
    btn_refresh->setFont(pixel_font(13));
    connection->addWidget(lbl_port);
    connection->addSpacing(15 + 10);
    connection->addWidget(port_menu);
    connection->addSpacing(10 + 10);
    connection->addWidget(btn_refresh);
    connection->addStretch(1);
    connection_row->addWidget(connection_panel);
    rows->addLayout(connection_row);

    // Row 2: the two actions, side by side in equal halves.
    auto *actions = new QGridLayout;
    actions->setContentsMargins(20, 20, 20, 20);
    actions->setHorizontalSpacing(10 + 10);
    btn_recover = button(recover_button_text(), QStringLiteral("btn_recover"), central);
    btn_flash = button(flash_button_text(), QStringLiteral("btn_flash"), central);
    for (QPushButton *action : {btn_recover, btn_flash}) {
        action->setFont(pixel_font(14, true));
        action->setFixedHeight(50);
        action->setEnabled(false);
    }
    actions->addWidget(btn_recover, 0, 0);
    actions->addWidget(btn_flash, 0, 1);
    actions->setColumnStretch(0, 1);
    actions->setColumnStretch(1, 1);
    rows->addLayout(actions);

    // Row 3: status line, log toggle and progress bar.
    auto *progress = new QGridLayout;
    progress->setContentsMargins(20, 0, 20, 10);
    progress->setVerticalSpacing(5);
    lbl_status = new QLabel(tr("Initializing..."), central);
    lbl_status->setFont(pixel_font(12));
    // What the store refused, and who can fix it, takes more than one line.
    lbl_status->setWordWrap(true);
    btn_toggle_log = button(tr("Show Log"), QStringLiteral("btn_toggle_log"), central);
    btn_toggle_log->setFixedSize(100, 24);
    btn_toggle_log->setFont(pixel_font(13));
    progress_bar = new FractionProgressBar(central);
    //: Screen readers' name for the progress bar.
    progress_bar->setAccessibleName(tr("Progress"));
    progress->addWidget(lbl_status, 0, 0, Qt::AlignLeft);
    progress->addWidget(btn_toggle_log, 0, 1, Qt::AlignRight);
    progress->addWidget(progress_bar, 1, 0, 1, 2);
    progress->setColumnStretch(0, 1);
    rows->addLayout(progress);

    // Row 4: the log panel, hidden until asked for. When it is hidden the spacer below takes
    // the spare height, so the rows above stay at the top.
    auto *log_row = new QHBoxLayout;
    log_row->setContentsMargins(20, 0, 20, 20);
    console_frame = framed_panel(central);
    auto *log_cell = new QVBoxLayout(console_frame);
    log_cell->setContentsMargins(10, 10, 10, 10);
    log_row->addWidget(console_frame);
    console_frame->hide();
    rows->addLayout(log_row, 1);
    rows->addStretch(0);

    // Tab walks the controls top to bottom, as they are read; the log box comes last once it
    // is in the window.
    const QList<QWidget *> reading_order{version_menu, btn_check_update, port_menu,     btn_refresh,
                                         btn_recover,  btn_flash,        btn_toggle_log};
    for (qsizetype i = 1; i < reading_order.size(); ++i)
        setTabOrder(reading_order[i - 1], reading_order[i]);

    connect(btn_recover, &QPushButton::clicked, this, &RecoveryToolApp::start_recovery_process);
    connect(btn_flash, &QPushButton::clicked, this, &RecoveryToolApp::start_flash_process);
    connect(btn_toggle_log, &QPushButton::clicked, this, &RecoveryToolApp::toggle_log);
    connect(btn_check_update, &QPushButton::clicked, this, &RecoveryToolApp::check_for_updates);
    connect(version_menu, &QComboBox::textActivated, this, &RecoveryToolApp::on_version_select);
    connect(btn_refresh, &QPushButton::clicked, this, &RecoveryToolApp::refresh_ports);
    connect(port_menu, &QComboBox::textActivated, this, &RecoveryToolApp::on_port_select);
    return central;
}

TerminalConsole *RecoveryToolApp::console()
{
    return console_box ? console_box : build_console();
}

TerminalConsole *RecoveryToolApp::build_console()
{
    // Built without a parent: a text box in the window, even in the hidden panel, is styled and
    // laid out with it. It joins the panel when the log is first shown (toggle_log).
    console_box = new TerminalConsole;
    //: Screen readers' name for the panel of log lines (a noun).
    console_box->setAccessibleName(tr("Log"));
    // The log stays editable, yet Tab must not be caught in it as a typed character.
    console_box->setTabChangesFocus(true);
    QFont console_font;
    console_font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("monospace")});
    console_font.setStyleHint(QFont::Monospace);
    console_font.setPixelSize(12);
    console_box->setFont(console_font);
    console_box->setPlainText(tr("Ready. Connect device via USB.\n"));
    add_save_log_to_context_menu();
    return console_box;
}

void RecoveryToolApp::apply_appearance()
{
    setStyleSheet(window_style_sheet(theme, system_uses_dark_mode()));
}

bool RecoveryToolApp::event(QEvent *event)
{
    // The system's light or dark setting arrives as a theme or application palette change;
    // our own style sheet causes neither, so this cannot loop.
    if (event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationPaletteChange)
        apply_appearance();
    return QMainWindow::event(event);
}

void RecoveryToolApp::toggle_log()
{
    if (console_frame->isVisible()) {
        console_frame->hide();
        btn_toggle_log->setText(tr("Show Log"));
        resize(700, 350);
    } else {
        if (!console()->parentWidget()) {
            console_frame->layout()->addWidget(console_box);
            setTabOrder(btn_toggle_log, console_box);
        }
        console_frame->show();
        btn_toggle_log->setText(tr("Hide Log"));
        resize(700, 600);
        console_box->scroll_to_end();
    }
}
