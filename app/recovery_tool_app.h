#pragma once

#include "app/log_saving.h"
#include "app/theme.h"
#include "core/config.h"
#include "core/message_queue.h"
#include "core/worker_message.h"
#include "device/board_identity.h"
#include "device/port_enumeration.h"
#include "device/port_list.h"
#include "device/serial_line.h"
#include "device/start_check.h"
#include "device/system_serial_line.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class BoardConsole;
class FractionProgressBar;
class OptionMenu;
class ReleaseManager;
class QFrame;
class QLabel;
class QPushButton;
class TerminalConsole;

// The program's one window. It owns every control and all window state; background threads
// reach it only through msg_queue, which check_queue drains on the window thread.
class RecoveryToolApp : public QMainWindow {
    Q_OBJECT

public:
    RecoveryToolApp(const Config &config, Theme theme, QWidget *parent = nullptr);
    ~RecoveryToolApp() override;

    void toggle_log();
    void check_queue();
    // The log text box, built the first time something needs it: a log line, the log shown, an
    // operation, Save Log. Nothing does during start-up, where building it took 3 to 4 ms of
    // the window thread (its text is laid out at once, in a font no other control uses).
    TerminalConsole *console();

    // The firmware version line.
    void check_for_updates();
    void on_version_select(const QString &label);

    // The recover and flash operation.
    void start_recovery_process();
    void start_flash_process();
    void start_operation(const QString &mode);

    // The Tools menu.
    void tool_reboot_device();
    void tool_read_chip_id();
    void tool_clear_screen();
    // Restarts the board on the chosen port and shows what it says of itself (Board Info).
    void tool_board_info();
    void tool_save_log();
    // Opens the board console on the chosen port, or brings the open one to the front.
    void tool_board_console();
    // Before the program itself uses `port`, the board console closes it if it has it open,
    // with a line saying `reason`; console_back() has it open the port again, after showing
    // `start_up`, what the board said as the operation's check restarted it.
    void console_aside(const QString &port, const QString &reason);
    void console_back(const QString &start_up = {});
    // Writes the log with its header to `path`; shows the error dialog with the system's reason
    // and returns false when the file cannot be written.
    bool save_log_to(const QString &path);

    // The port line. refresh_ports rebuilds the menu and chooses the first port (the board, if
    // one is attached); update_ports, run whenever ports come or go, keeps the user's choice.
    // Both keep an operation's board chosen while the operation runs, and after it while the
    // board is away (see held_board).
    void refresh_ports();
    void update_ports();
    void on_port_select(const QString &display_name);
    // Has the port menu follow what is plugged in and unplugged, as the system's device nodes
    // in `device_directory` come and go (Windows: its device-change broadcast).
    void follow_port_changes(const QString &device_directory);
    // The device name behind the port menu's selection, or nothing.
    std::optional<QString> _get_selected_port() const;

    // Where refresh_ports learns which serial ports exist: the system, unless replaced (tests
    // list made-up ports through it).
    PortSource port_source = enumerate_ports;
    // Where the Tools menu gets the lines it opens: the system's serial ports, unless replaced
    // (tests watch a recording line through it).
    SerialLineFactory serial_lines = make_system_serial_line;
    // How long the check after a write listens to the board start (tests shorten it).
    std::chrono::milliseconds start_listen_time = START_LISTEN_TIME;
    // Where Save Log asks for the file: the system's save dialog, unless replaced (tests answer
    // it themselves).
    LogFileChooser choose_log_file = choose_log_file_with_dialog;

    // Window state, touched by the window thread only (msg_queue excepted).
    std::shared_ptr<MessageQueue> msg_queue = std::make_shared<MessageQueue>();
    bool recovery_running = false;
    double current_step_base = 0.0;
    double current_step_scale = 1.0;
    std::shared_ptr<const ReleaseManager> release_manager;
    std::optional<QJsonObject> latest_release;
    QList<QJsonObject> available_versions;
    QHash<QString, QString> port_map;
    // The port menu's selected value: empty when the menu only says that no port was found.
    QString port_var;
    // The device of a chosen port that went away, chosen again when it returns (the board
    // does after each reset by the flashing tool) unless the user has chosen since.
    QString returning_device;
    // The board of the operation running or last run, kept chosen whatever else comes or goes
    // while the operation runs, and after it until the board returns or the user chooses
    // another port: the window never moves to another board on its own. Followed by its serial
    // number to a new name; shown as not connected while it is away.
    struct HeldBoard {
        BoardIdentity identity;
        QString display_name; // as the menu last listed it
    };
    std::optional<HeldBoard> held_board;

    // Controls.
    QLabel *lbl_title = nullptr;
    QLabel *lbl_subtitle = nullptr;
    QLabel *lbl_firmware = nullptr;
    OptionMenu *version_menu = nullptr;
    QPushButton *btn_check_update = nullptr;
    QLabel *lbl_port = nullptr;
    OptionMenu *port_menu = nullptr;
    QPushButton *btn_refresh = nullptr;
    QPushButton *btn_recover = nullptr;
    QPushButton *btn_flash = nullptr;
    QLabel *lbl_status = nullptr;
    QPushButton *btn_toggle_log = nullptr;
    FractionProgressBar *progress_bar = nullptr;
    QFrame *console_frame = nullptr;
    QAction *action_reboot_device = nullptr;
    QAction *action_read_chip_id = nullptr;
    QAction *action_clear_screen = nullptr;
    QAction *action_board_info = nullptr;
    QAction *action_save_log = nullptr;
    QAction *action_board_console = nullptr;
    // The one board console, while it is open.
    QPointer<BoardConsole> board_console;

signals:
    // Emitted at the end of every drain, so that whoever waits on the window's messages can wait
    // for the real drain instead of running one of their own. The drain runs only while
    // messages wait (see check_queue).
    void queue_drained();

protected:
    bool event(QEvent *event) override;

private:
    void drain_after_wake();
    void build_menu_bar();
    QWidget *build_controls();
    void apply_appearance();
    TerminalConsole *build_console();
    void add_save_log_to_context_menu();
    void show_ports(const PortList &ports, const QString &chosen_device);
    void show_held_board(const QList<PortDescription> &described, const PortList &ports);

    // Handlers of the drain, one per kind of worker message ("log" is gathered by the drain).
    void handle(const worker::Status &message);
    void handle(const worker::SetStep &message);
    void handle(const worker::PercentUpdate &message);
    void handle(const worker::Done &message);
    void handle(const worker::ChipIdResult &message);
    void handle(const worker::BoardInfoResult &message);
    void handle(const worker::VersionsLoaded &message);

    static void load_versions(const std::shared_ptr<const ReleaseManager> &manager,
                              const std::shared_ptr<MessageQueue> &queue);

    Theme theme;
    // The store's key and token, kept out of any saved log.
    QStringList secrets;
    // Null until console() first builds it; until the log is first shown it has no parent.
    TerminalConsole *console_box = nullptr;
    // Board Info's line in the status line, the port it is about and the text it replaced: the
    // line stays until another port is chosen.
    QString board_info_line;
    QString board_info_device;
    QString status_before_board_info;
    void drop_board_info_line_if_moved();
    // When the last drain ended: a drain woken by a post keeps to the 20 ms beat counted from it.
    QElapsedTimer last_drain_end;
};
