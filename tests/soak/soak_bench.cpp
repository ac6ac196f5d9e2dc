#include "soak/soak_bench.h"

#include "app/fraction_progress_bar.h"
#include "app/recovery_tool_app.h"
#include "app/terminal_console.h"
#include "core/release_files.h"
#include "device/flash_plan.h"
#include "fake_store/fake_store.h"
#include "release_images/release_images.h"
#include "soak/process_census.h"
#include "store/release_manager.h"
#include "support/dialog_closer.h"
#include "support/fake_esptool.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

#include <csignal>

using namespace std::chrono_literals;

namespace {

const QString VERSION = QStringLiteral("1.4.2");
const QString RELEASE_PATH = QStringLiteral("releases/1.4.2");

// Short, so that a stall costs the soak a second; the store holds a stall three times as long,
// so that it is always the program that gives up first.
const StoreTimeouts SOAK_TIMEOUTS{1s, 1s};
constexpr std::chrono::milliseconds STALL_LIMIT = 3s;

// Far beyond any run's length: a run that takes this long has hung.
constexpr int RESULT_WAIT_MS = 60000;

const QColor ERROR_BUTTON(QStringLiteral("#e63946"));
const QColor INFO_BUTTON(QStringLiteral("#FF5C00"));

QString object_name(int image)
{
    return RELEASE_PATH + QLatin1Char('/') +
           release_file_name(FILES[static_cast<std::size_t>(image)], VERSION);
}

// An address on this machine where nothing listens: a port just given up by a listener.
QString refusing_address()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
}

std::shared_ptr<const ReleaseManager> client_for(const QString &address)
{
    Config config;
    config.SUPABASE_URL = address;
    config.SUPABASE_KEY = QStringLiteral("key");
    config.FIRMWARE_TOKEN = QStringLiteral("token");
    return std::make_shared<const ReleaseManager>(config, SOAK_TIMEOUTS);
}

QJsonObject tool_control(const SoakRun &run)
{
    switch (run.kind->fault) {
    case Fault::ToolExit1:
        return {{"default", QJsonObject{{"exit", 1}}}};
    case Fault::ToolExit2:
        return {{"default", QJsonObject{{"exit", 2}}}};
    case Fault::ToolKilled:
        return {{"default", QJsonObject{{"hang", true}}}};
    case Fault::EraseFailure:
        return {{"erase_flash", QJsonObject{{"exit", 2}, {"message", "Failed to erase flash"}}}};
    case Fault::WriteFailure:
        return {{"write_flash",
                 QJsonObject{{"fail_at_percent", run.fail_percent}, {"fail_file", run.fail_file}}}};
    default:
        return {};
    }
}

std::optional<StoreFault> store_fault(Fault fault)
{
    using Delivery = StoreFault::Delivery;
    switch (fault) {
    case Fault::StallBeforeHead:
        return StoreFault{.delivery = Delivery::StallBeforeHead};
    case Fault::StallMidImage:
        return StoreFault{.delivery = Delivery::StallMidBody};
    case Fault::ResetMidImage:
        return StoreFault{.delivery = Delivery::CloseMidBody};
    case Fault::ShortBody:
        return StoreFault{.delivery = Delivery::ShortBody};
    case Fault::Status403:
        return StoreFault{.status = 403};
    case Fault::Status404:
        return StoreFault{.status = 404};
    case Fault::Status400WithJson:
        return StoreFault{.status = 400,
                          .body = R"({"statusCode":"403","error":"Unauthorized",)"
                                  R"("message":"signature verification failed"})"};
    case Fault::Status500:
        return StoreFault{.status = 500, .body = "Internal Server Error"};
    default:
        return std::nullopt;
    }
}

// How a run's end showed: its dialog, what the window showed while the dialog was open, and
// how many dialogs there were.
struct ResultSeen {
    QString title;
    QString message;
    QColor button_colour;
    QString status;
    bool buttons_enabled = false;
    std::size_t dialogs = 0;
};

bool buttons_enabled(const RecoveryToolApp &window)
{
    return window.btn_recover->isEnabled() && window.btn_flash->isEnabled();
}

// How the run's end, as the user saw it, strayed from what the fault must end in.
QStringList window_problems(const FaultKind &kind, const ResultSeen &seen, RecoveryToolApp &window)
{
    QStringList problems;
    const QString title = kind.success ? QStringLiteral("Success") : QStringLiteral("Error");
    if (seen.title != title || !kind.message.match(seen.message).hasMatch())
        problems << QStringLiteral("the dialog said \"%1\": \"%2\"").arg(seen.title, seen.message);
    if (seen.button_colour != (kind.success ? INFO_BUTTON : ERROR_BUTTON))
        problems << QStringLiteral("the dialog's button was painted %1, not as %2")
                        .arg(seen.button_colour.name(), kind.success ? QStringLiteral("information")
                                                                     : QStringLiteral("an error"));
    if (seen.dialogs != 1)
        problems << QStringLiteral("%1 dialogs were shown").arg(seen.dialogs);
    const QString status =
        kind.success ? QStringLiteral("Operation Complete") : QStringLiteral("Failed");
    if (seen.status != status)
        problems << QStringLiteral("the status line said \"%1\"").arg(seen.status);
    if (!seen.buttons_enabled || !buttons_enabled(window) || window.recovery_running)
        problems << QStringLiteral("the buttons were not enabled again");
    const QString log = window.console()->toPlainText();
    // The log ends with the dialog's text after "ERROR: ", advice on the line after it rather
    // than after a blank one.
    const QString logged_failure =
        QString(seen.message).replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    const bool log_tells = kind.success
                               ? log.contains(QStringLiteral("\nSUCCESS! Operation complete.\n"))
                               : log.endsWith(QStringLiteral("\nERROR: %1\n").arg(logged_failure));
    if (!log_tells)
        problems
            << QStringLiteral("the log does not end with the result: \"%1\"").arg(log.right(80));
    return problems;
}

} // namespace

SoakBench::SoakBench()
    : answers([this](QWidget *) {
        status_at_dialog = fixture->window().lbl_status->text();
        buttons_enabled_at_dialog = buttons_enabled(fixture->window());
    })
{
}

// The members go in reverse order: the window before the tool and the stores it uses, the
// temporary folder last.
SoakBench::~SoakBench() = default;

QString SoakBench::start()
{
    // Everything the operations and the stand-in tool make lands in the soak's own folder.
    temp_root = std::make_unique<TestTmpdir>();
    if (!temp_root->isValid())
        return QStringLiteral("cannot make a temporary folder");

    FakeStoreOptions options;
    options.stall_limit = STALL_LIMIT;
    store = std::make_unique<FakeStore>(options);
    options.tls_certificate_path = QStringLiteral(KESTOVA_TEST_DATA_DIR "/fake_store_tls.crt");
    options.tls_key_path = QStringLiteral(KESTOVA_TEST_DATA_DIR "/fake_store_tls.key");
    tls_store = std::make_unique<FakeStore>(options);
    if (!store->start() || !tls_store->start())
        return QStringLiteral("the stand-in stores cannot listen");
    const QJsonObject release{{"version", VERSION}, {"channel", "stable"}, {"path", RELEASE_PATH}};
    store->put_object(QStringLiteral("versions.json"), QJsonDocument(QJsonArray{release}).toJson());
    // Real-shaped, so that every run passes the image checks and reaches the tool.
    const QMap<QString, QByteArray> made = make_release_images({VERSION, 20480, 120000, 1});
    for (const ReleaseFile &file : FILES)
        images.append(made.value(QString(file.key)));
    for (int image = 0; image < static_cast<int>(FILES.size()); ++image)
        store->put_object(object_name(image), images[image]);
    store_client = client_for(store->address());
    tls_client = client_for(tls_store->address());
    refused_client = client_for(refusing_address());

    tool = std::make_unique<FakeEsptool>();
    Config config;
    config.SUPABASE_URL = store->address();
    config.SUPABASE_KEY = QStringLiteral("key");
    config.FIRMWARE_TOKEN = QStringLiteral("token");
    fixture = std::make_unique<WindowFixture>(config);
    RecoveryToolApp &window = fixture->window();
    offer_board_port(window);
    window.release_manager = store_client;
    if (!buttons_enabled(window))
        return QStringLiteral("the window did not offer its buttons: %1")
            .arg(window.lbl_status->text());
    return {};
}

bool SoakBench::busy() const
{
    return fixture->window().recovery_running;
}

RunResult SoakBench::run(const SoakRun &run)
{
    RecoveryToolApp &window = fixture->window();
    const qsizetype runs_before = tool->pids().size();
    answers.forget();
    std::optional<ToolFolderOnPath> without_tool;
    stage(run, without_tool);

    QStringList problems;
    (run.mode == RECOVER_MODE ? window.btn_recover : window.btn_flash)->click();
    if (run.kind->fault == Fault::ToolKilled)
        kill_tool_when_started(runs_before, run.kill_after_ms, problems);
    const auto answered = [this] {
        return !answers.dialogs().empty() && answers.dialogs().front()->closed();
    };
    if (!QTest::qWaitFor(answered, RESULT_WAIT_MS)) {
        problems << QStringLiteral("no result dialog within %1 s").arg(RESULT_WAIT_MS / 1000);
        return {QStringLiteral("(no dialog)"), problems};
    }
    // A second dialog would follow the first within a drain or two.
    wait_for_drain(window);
    wait_for_drain(window);
    without_tool.reset();
    clear_faults();

    const DialogCloser &result = *answers.dialogs().front();
    const ResultSeen seen{result.title(),   result.message(),          result.button_colour(),
                          status_at_dialog, buttons_enabled_at_dialog, answers.dialogs().size()};
    problems << window_problems(*run.kind, seen, window) << leftover_problems(run, runs_before);
    return {seen.title + QStringLiteral(": ") + seen.message, problems};
}

QStringList SoakBench::leftover_problems(const SoakRun &run, qsizetype runs_before) const
{
    QStringList problems;
    if (const qsizetype tool_runs = tool->pids().size() - runs_before;
        tool_runs != expected_tool_runs(run))
        problems << QStringLiteral("the tool ran %1 times").arg(tool_runs);
    if (const QStringList folders = temp_root->leftover_private_folders(); !folders.isEmpty())
        problems
            << QStringLiteral("private folders left: %1").arg(folders.join(QLatin1String(", ")));
    // The tool's runs, and any child at all, zombies included: nothing may outlive the run.
    QList<qint64> processes = child_processes();
    for (const qint64 pid : tool->pids().mid(runs_before)) {
        if (process_is_running(pid) && !processes.contains(pid))
            processes << pid;
    }
    if (!processes.isEmpty()) {
        QStringList pids;
        for (const qint64 pid : processes)
            pids << QString::number(pid);
        problems << QStringLiteral("processes left: %1").arg(pids.join(QLatin1String(", ")));
    }
    return problems;
}

void SoakBench::stage(const SoakRun &run, std::optional<ToolFolderOnPath> &without_tool)
{
    RecoveryToolApp &window = fixture->window();
    switch (run.kind->fault) {
    case Fault::RefusedConnection:
        window.release_manager = refused_client;
        break;
    case Fault::TlsFailure:
        window.release_manager = tls_client;
        break;
    case Fault::ToolMissing:
        // An empty folder of its own is all there is on PATH while it lives.
        without_tool.emplace();
        break;
    default:
        break;
    }
    if (const std::optional<StoreFault> fault = store_fault(run.kind->fault))
        store->set_fault(object_name(run.image), *fault);
    if (run.kind->fault == Fault::DamagedImage) {
        // A bit turned in the header of an ESP image (caught by its appended SHA-256) or in the
        // first partition's label (caught by the table's MD5).
        QByteArray damaged = images[run.image];
        damaged[20] = static_cast<char>(damaged[20] ^ 0x10);
        store->put_object(object_name(run.image), damaged);
    }
    tool->set_control(tool_control(run));
}

void SoakBench::clear_faults()
{
    for (int image = 0; image < static_cast<int>(FILES.size()); ++image) {
        store->set_fault(object_name(image), {});
        store->put_object(object_name(image), images[image]);
    }
    tool->set_control({});
    fixture->window().release_manager = store_client;
}

void SoakBench::kill_tool_when_started(qsizetype runs_before, int delay_ms, QStringList &problems)
{
    if (!QTest::qWaitFor([&] { return tool->pids().size() > runs_before; }, RESULT_WAIT_MS)) {
        problems << QStringLiteral("the tool never started");
        return;
    }
    QTest::qWait(delay_ms);
    ::kill(static_cast<pid_t>(tool->pids().constLast()), SIGKILL);
}
