// kestova-bench: measures Kestova Utility side by side with what a user would otherwise run and
// prints one table. Every figure is taken in this run, contenders taking turns, as the median
// of several rounds; bench/README.md says how each is taken. Started by ./dev.sh bench:
//   kestova-bench [--rounds N] [--transcript FILE] [--only NAME]

#include "bench_error.h"
#include "measurements.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

// Takes the first "model name" line, since Linux on x86 repeats it for each logical processor.
// Systems without the file or the line get the fallback text.
QString cpu_model()
{
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (!cpuinfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("unknown CPU");
    // Files under /proc report a size of 0, so the text is read whole and then split instead of
    // looping until atEnd().
    const QList<QByteArray> lines = cpuinfo.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // The value starts after the first colon: "model name : Some CPU" gives "Some CPU" once
        // trimmed.
        if (line.startsWith("model name"))
            return QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
    }
    return QStringLiteral("unknown CPU");
}

} // namespace

// Progress and errors go to stderr, which keeps the table on stdout clear of them. The exit code
// is 0 after the table, 1 when a measurement fails and 2 for a bad round count.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Measures Kestova Utility side by side with its contenders."));
    parser.addHelpOption();
    const QCommandLineOption rounds_option(QStringLiteral("rounds"),
                                           QStringLiteral("Rounds per figure (default: 5)."),
                                           QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption transcript_option(
        QStringLiteral("transcript"),
        QStringLiteral("The flashing tool's write transcript to replay into the log."),
        QStringLiteral("FILE"), QStringLiteral(KESTOVA_WRITE_TRANSCRIPT));
    const QCommandLineOption only_option(
        QStringLiteral("only"),
        QStringLiteral("Take only this measurement (\"many boards at once\", ...)."),
        QStringLiteral("NAME"));
    parser.addOptions({rounds_option, transcript_option, only_option});
    // Ends the program itself on --help or an unknown option, so nothing below runs in those
    // cases.
    parser.process(app);

    BenchContext context;
    // QStringLiteral needs a literal, so each of these macros must expand to a quoted string. The
    // program paths are therefore fixed at build time.
    context.app_window_probe = QStringLiteral(KESTOVA_APP_WINDOW_PROBE);
    context.bare_window_probe = QStringLiteral(KESTOVA_BARE_WINDOW_PROBE);
    context.plain_window_probe = QStringLiteral(KESTOVA_PLAIN_WINDOW_PROBE);
    context.download_probe = QStringLiteral(KESTOVA_DOWNLOAD_PROBE);
    context.log_pipeline_probe = QStringLiteral(KESTOVA_LOG_PIPELINE_PROBE);
    context.console_flood_probe = QStringLiteral(KESTOVA_CONSOLE_FLOOD_PROBE);
    context.flash_run_probe = QStringLiteral(KESTOVA_FLASH_RUN_PROBE);
    context.fake_store_program = QStringLiteral(KESTOVA_FAKE_STORE_PROGRAM);
    context.fake_esptool_program = QStringLiteral(KESTOVA_FAKE_ESPTOOL_PROGRAM);
    context.flash_program = QStringLiteral(KESTOVA_FLASH_PROGRAM);
    context.station_program = QStringLiteral(KESTOVA_STATION_PROGRAM);
    context.write_transcript = parser.value(transcript_option);
    // toInt() returns 0 for text that is not a number, so "abc" is refused below just like "0".
    // The measurements need at least one round because they take medians, and a maximum, of
    // per-round lists.
    context.rounds = parser.value(rounds_option).toInt();
    if (context.rounds < 1) {
        std::fprintf(stderr, "kestova-bench: --rounds takes a number of at least 1\n");
        return 2;
    }

    // The order here is the order of running and of the rows in the table. Each name serves both
    // as the value --only is compared with and as the progress text.
    const QList<std::pair<const char *, std::function<QList<ResultRow>(const BenchContext &)>>>
        measurements{
            {"start-up", measure_startup},          {"downloads", measure_downloads},
            {"log pipeline", measure_log_pipeline}, {"console flood", measure_console_flood},
            {"flash-mode run", measure_flash_run},  {"many boards at once", measure_scale},
            {"production line", measure_station}};
    QList<ResultRow> rows;
    for (const auto &[name, measure] : measurements) {
        if (parser.isSet(only_option) && parser.value(only_option) != QLatin1String(name))
            continue;
        std::fprintf(stderr, "Measuring %s (%d rounds)...\n", name, context.rounds);
        // The first BenchError ends the whole run: rows already gathered are dropped and no table
        // is printed.
        try {
            rows.append(measure(context));
        } catch (const BenchError &error) {
            std::fprintf(stderr, "kestova-bench: %s: %s\n", name, error.what());
            return 1;
        }
    }

    // Printed after the last measurement, so the time shown is the end of the run.
    std::printf("%s, %d cores (nproc), %s, %d rounds\n\n", qPrintable(cpu_model()),
                QThread::idealThreadCount(),
                qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)), context.rounds);
    print_table(rows);
    return 0;
}
