// A whole flash-mode run as a user starts it. The window, with the catalogue from the store and
// the simulated board on its port, starts its flash operation; the probe reports how long it took
// until the result dialog opened ("flash_run_seconds") and that dialog's title ("result").
// The flashing tool is the "esptool" that PATH finds; the bench puts its stand-in there.
// Started by the bench driver:
//   bench_flash_run STORE_URL API_KEY TOKEN

#include "app/message_dialog.h"
#include "app/recovery_tool_app.h"
#include "device/flash_plan.h"
#include "device/program_exit.h"
#include "device/simulated_board.h"
#include "probe_report.h"
#include "window_wait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

// Notes when the first of the program's message dialogs opens and what it is titled, and closes
// it as a user pressing "OK" would.
class ResultDialogWatch : public QObject {
public:
    explicit ResultDialogWatch(QEventLoop &waiting)
        : waiting(waiting)
    {
        qApp->installEventFilter(this);
    }

    std::optional<qint64> shown_ns;
    QString title;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<MessageDialog *>(watched);
        if (dialog != nullptr && event->type() == QEvent::Show && !shown_ns) {
            shown_ns = monotonic_ns();
            title = dialog->windowTitle();
            QTimer::singleShot(0, dialog, &QDialog::accept);
            waiting.quit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &waiting;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: bench_flash_run STORE_URL API_KEY TOKEN\n");
        return 2;
    }
    Config config;
    config.SUPABASE_URL = args[0];
    config.SUPABASE_KEY = args[1];
    config.FIRMWARE_TOKEN = args[2];
    RecoveryToolApp window(config, Theme::blue());
    window.show();
    // The demo's simulated board: listed as the maker's board is, and always attached, so the
    // operation does not wait for it; the stand-in tool takes the port as given.
    window.port_source = [] { return QList<PortDescription>{simulated_board_port()}; };
    window.refresh_ports();
    if (!wait_for_window(window, [&window] { return window.latest_release.has_value(); })) {
        std::fprintf(stderr, "bench_flash_run: the catalogue did not arrive\n");
        return 1;
    }

    QEventLoop waiting;
    const ResultDialogWatch watch(waiting);
    QTimer::singleShot(std::chrono::minutes(2), &waiting, [&waiting] { waiting.exit(1); });
    const qint64 started_ns = monotonic_ns();
    window.start_operation(FLASH_MODE);
    if (waiting.exec() != 0 || !watch.shown_ns) {
        std::fprintf(stderr, "bench_flash_run: the operation did not end\n");
        return 1;
    }
    report_figure("flash_run_seconds", static_cast<double>(*watch.shown_ns - started_ns) / 1e9);
    report_figure("result", watch.title);
    end_program(0);
}
