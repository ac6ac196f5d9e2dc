#include "cli/station.h"

#include "cli/board_record.h"
#include "cli/command_line.h"
#include "core/background_thread.h"
#include "core/user_facing_error.h"
#include "device/background_work.h"
#include "device/board_info.h"
#include "device/port_watch.h"
#include "store/release_catalogue.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

// As often as the window drains its queue: live enough for a person, idle for the machine.
constexpr int DRAIN_INTERVAL_MS = 20;

// Longer than a board takes to come back after the tool restarts it (the operation waits as
// long): a board gone for longer was unplugged, and is a new plug-in when it is back.
constexpr qint64 GONE_FOR_GOOD_MS = 5000;

} // namespace

Station::Station(StationSetup setup, StationOutput &output, BoardRecord &record, QTextStream &err)
    : setup(std::move(setup))
    , output(output)
    , record(record)
    , err(err)
{
}

int Station::run()
{
    clock.start();
    output.start(release_catalogue::_version_label(setup.release), setup.mode);
    download.start(setup.manager, setup.release);

    const PortWatch watch(setup.device_directory);
    QObject::connect(&watch, &PortWatch::ports_changed, &loop, [this] { look(); });
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [this] { drain(); });
    timer.start(DRAIN_INTERVAL_MS);
    // The boards plugged in before the start are written too.
    look();
    loop.exec();

    const bool all_succeeded = std::all_of(rows.begin(), rows.end(), [](const SummaryRow &row) {
        return row.result == SummaryRow::Result::Succeeded;
    });
    const int exit_status = all_succeeded && !failed_beyond_boards ? EXIT_SUCCEEDED : EXIT_FAILED;
    output.summary(rows, totals(), exit_status);
    return exit_status;
}

bool Station::wind_down()
{
    if (winding)
        return false;
    winding = true;
    output.winding_down(totals());
    return true;
}

void Station::interrupt()
{
    drain();
    abandon_background_work();
    for (PlugIn &plug_in : plug_ins) {
        if (!plug_in.finished)
            finish(plug_in, SummaryRow::Result::Interrupted, interrupted_message());
    }
    output.summary(rows, totals(), EXIT_INTERRUPTED);
}

void Station::look()
{
    const qint64 now = clock.elapsed();
    const QList<BoardIdentity> plugged = setup.plugged_boards();
    forget_boards_gone(plugged, now);
    if (winding)
        return;
    QSet<QString> ports_in_use;
    for (const PlugIn &plug_in : plug_ins) {
        if (!plug_in.finished)
            ports_in_use.insert(plug_in.port);
    }
    const QList<const PlugIn *> known = plug_ins_of(plugged);
    for (qsizetype index = 0; index < plugged.size(); ++index) {
        const BoardIdentity &board = plugged[index];
        if (known[index])
            continue;
        if (const QStringList sharing = ports_sharing_serial_number(plugged, board);
            sharing.size() > 1) {
            refuse(board, sharing);
        } else if (!ports_in_use.contains(board.device_name)) {
            // A board on a port that another board's operation may still come back to waits for
            // that operation's end.
            plug_in(board);
        }
    }
}

// Ends the plug-ins of boards that were unplugged: one that reports a serial number once it has
// been gone for longer than a restart, so that its own restarts are not a new board; one that
// reports none as soon as it is gone, as a port without a serial number is a USB-serial bridge,
// which stays on the bus while its board restarts, and another board may be plugged into it.
void Station::forget_boards_gone(const QList<BoardIdentity> &plugged, qint64 now)
{
    const QList<const PlugIn *> known = plug_ins_of(plugged);
    for (auto it = plug_ins.begin(); it != plug_ins.end();) {
        const bool here = known.contains(&*it);
        const bool gone_for_good = (it->gone_since && now - *it->gone_since > GONE_FOR_GOOD_MS) ||
                                   (!here && it->serial_number.isEmpty());
        if (it->finished && gone_for_good) {
            it = plug_ins.erase(it);
            continue;
        }
        if (here)
            it->gone_since.reset();
        else if (!it->gone_since)
            it->gone_since = now;
        ++it;
    }
}

// The plug-in that each board plugged in now belongs to, in the same order; none for a new one.
// A board is the plug-in on its port with its serial number, or else, when it reports one, the
// plug-in with that number whose port is gone: the same board, back under another name.
QList<const Station::PlugIn *> Station::plug_ins_of(const QList<BoardIdentity> &plugged) const
{
    QSet<QString> ports_here;
    for (const BoardIdentity &board : plugged)
        ports_here.insert(board.device_name);
    QList<const PlugIn *> owners(plugged.size(), nullptr);
    const auto take = [&](qsizetype index, const auto &belongs) {
        for (const PlugIn &plug_in : plug_ins) {
            if (!owners.contains(&plug_in) && belongs(plug_in, plugged[index])) {
                owners[index] = &plug_in;
                return;
            }
        }
    };
    for (qsizetype index = 0; index < plugged.size(); ++index) {
        take(index, [](const PlugIn &plug_in, const BoardIdentity &board) {
            return plug_in.port == board.device_name &&
                   plug_in.serial_number == board.serial_number;
        });
    }
    for (qsizetype index = 0; index < plugged.size(); ++index) {
        if (owners[index] || plugged[index].serial_number.isEmpty())
            continue;
        take(index, [&ports_here](const PlugIn &plug_in, const BoardIdentity &board) {
            return plug_in.serial_number == board.serial_number &&
                   !ports_here.contains(plug_in.port);
        });
    }
    return owners;
}

// The ports plugged in now that report the serial number `board` reports (none when it reports
// none).
QStringList Station::ports_sharing_serial_number(const QList<BoardIdentity> &plugged,
                                                 const BoardIdentity &board)
{
    QStringList ports;
    if (board.serial_number.isEmpty())
        return ports;
    for (const BoardIdentity &other : plugged) {
        if (other.serial_number == board.serial_number)
            ports.append(other.device_name);
    }
    return ports;
}

Station::PlugIn &Station::add_plug_in(const BoardIdentity &board)
{
    PlugIn &plug_in = plug_ins.emplace_back();
    plug_in.port = board.device_name;
    plug_in.serial_number = board.serial_number;
    output.board_plugged(plug_in.port, plug_in.serial_number);
    return plug_in;
}

void Station::plug_in(const BoardIdentity &board)
{
    PlugIn &plug_in = add_plug_in(board);
    if (prepared)
        start_writing(plug_in);
}

// Two boards that report one serial number cannot be told apart (clones, or a batch without
// programmed serial numbers): neither is written, and each finishes as failed, naming the
// others, as an ordinary run refuses one board named twice.
void Station::refuse(const BoardIdentity &board, const QStringList &sharing)
{
    PlugIn &plug_in = add_plug_in(board);
    plug_in.started = QDateTime::currentDateTimeUtc();
    plug_in.clock.start();
    //: %1 lists two or more ports, %2 is the serial number they all report.
    finish(plug_in, SummaryRow::Result::Failed,
           QCoreApplication::translate("Station",
                                       "The boards on %1 report the same serial number %2 and "
                                       "cannot be told apart, so none of them was written. "
                                       "Unplug all but one of them.")
               .arg(sharing.join(QStringLiteral(", ")), board.serial_number));
}

void Station::drain()
{
    drain_download();
    bool any_finished = false;
    for (PlugIn &plug_in : plug_ins) {
        if (plug_in.writing && !plug_in.finished) {
            drain_plug_in(plug_in);
            any_finished = any_finished || plug_in.finished;
        }
    }
    // A board that waited for a port to be free may go now.
    if (any_finished)
        look();
    output.refresh(totals());
    if (!winding || any_unfinished())
        return;
    // The release's folder goes once the boards' threads have let go of it too; a download
    // still running is abandoned with the program.
    prepared.reset();
    if (release_directory.expired())
        loop.quit();
}

void Station::drain_download()
{
    if (release_result_taken)
        return;
    ReleaseDownload::News news = download.take_news();
    release_log += news.log;
    for (const QString &text : std::as_const(news.texts))
        output.release_status(text);
    if (!news.result)
        return;
    release_result_taken = true;
    if (const auto *failure = std::get_if<worker::Done>(&*news.result)) {
        output.release_status(failure->message);
        failed_beyond_boards = true;
        for (PlugIn &plug_in : plug_ins) {
            if (plug_in.finished)
                continue;
            plug_in.started = QDateTime::currentDateTimeUtc();
            plug_in.clock.start();
            finish(plug_in, SummaryRow::Result::Failed, failure->message);
        }
        wind_down();
        return;
    }
    prepared = std::get<PreparedRelease>(*news.result);
    release_directory = prepared->directory;
    //: The release's state once its images are downloaded and checked.
    output.release_status(QCoreApplication::translate("FlashSession", "downloaded"));
    for (PlugIn &plug_in : plug_ins) {
        // Boards refused while the release downloaded stay unwritten.
        if (!plug_in.finished)
            start_writing(plug_in);
    }
}

void Station::start_writing(PlugIn &plug_in)
{
    plug_in.started = QDateTime::currentDateTimeUtc();
    plug_in.clock.start();
    plug_in.progress.emplace(plug_in.port);
    plug_in.writing = true;
    // A log per plug-in, so that a board plugged in on the same port later has its own.
    const QString log_name =
        plug_in.port + QLatin1Char('-') +
        plug_in.started.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")) +
        (plug_in.serial_number.isEmpty() ? QString() : QLatin1Char('-') + plug_in.serial_number);
    try {
        plug_in.log.open(setup.log_dir, {log_name});
    } catch (const UserFacingError &error) {
        err << error.message() << '\n';
    }
    plug_in.log.write_all(release_log);
    start_background([board = BoardIdentity{plug_in.port, plug_in.serial_number},
                      ports = setup.ports, mode = setup.mode, release = *prepared,
                      queue = plug_in.queue, start_check = setup.start_check,
                      read_first = setup.read_first] {
        if (read_first)
            _read_board_info_worker(read_first->lines, board.device_name, read_first->listen,
                                    *queue);
        flash_prepared_release(board, ports, mode, release, *queue, start_check);
    });
}

void Station::drain_plug_in(PlugIn &plug_in)
{
    while (std::optional<WorkerMessage> message = plug_in.queue->try_take()) {
        if (const auto *log = std::get_if<worker::Log>(&*message)) {
            plug_in.log.write_all(log->text);
            plug_in.chip.feed(log->text);
            continue;
        }
        if (const auto *read = std::get_if<worker::BoardInfoResult>(&*message)) {
            plug_in.previous_version = read->info.facts.version;
            continue;
        }
        std::optional<BoardEvent> event = plug_in.progress->apply(*message);
        if (!event)
            continue;
        if (event->kind == BoardEvent::Kind::Finished) {
            finish(plug_in,
                   event->success ? SummaryRow::Result::Succeeded : SummaryRow::Result::Failed,
                   event->message, event->start, event->heard_version);
            return;
        }
        event->mac = plug_in.mac();
        output.board_event(*event);
    }
}

void Station::finish(PlugIn &plug_in, SummaryRow::Result result, const QString &message,
                     StartVerdict start, const QString &heard_version)
{
    plug_in.finished = true;
    // Closed now: a board may stay plugged in for hours after its write.
    plug_in.log = BoardLogs();
    const double seconds = static_cast<double>(plug_in.clock.elapsed()) / 1000.0;
    const FinishedBoard finished{
        plug_in.started, QDateTime::currentDateTimeUtc(),
        SummaryRow{plug_in.port, result, message, seconds, plug_in.mac(), start, heard_version},
        plug_in.chip.facts().chip};
    rows.append(finished.row);
    // On record before it shows as finished: a crash after this loses nothing.
    if (record.is_open()) {
        try {
            const std::optional<QString> previous_version =
                setup.read_first ? std::optional(plug_in.previous_version) : std::nullopt;
            record.append(
                record_entry(finished.row, {finished.started, finished.finished, finished.chip,
                                            setup.release, setup.mode, previous_version}));
        } catch (const UserFacingError &error) {
            // A line whose boards go unrecorded is not worth running on.
            err << error.message() << '\n';
            failed_beyond_boards = true;
            wind_down();
        }
    }
    output.board_finished(finished);
}

bool Station::any_unfinished() const
{
    return std::any_of(plug_ins.begin(), plug_ins.end(),
                       [](const PlugIn &plug_in) { return !plug_in.finished; });
}

StationTotals Station::totals() const
{
    StationTotals totals;
    for (const SummaryRow &row : rows) {
        if (row.result == SummaryRow::Result::Succeeded)
            ++totals.written;
        else
            ++totals.failed;
    }
    totals.in_progress = static_cast<int>(std::count_if(
        plug_ins.begin(), plug_ins.end(), [](const PlugIn &plug_in) { return !plug_in.finished; }));
    totals.elapsed_seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    return totals;
}
