#include "device/esptool_runner.h"

#include "core/paths.h"
#include "core/redirect_text.h"
#include "device/background_work.h"
#include "device/esptool_check.h"
#include "device/esptool_failures.h"
#include "device/failure_advice.h"
#include "device/output_splitter.h"
#include "device/tool_workplace.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

// How long output may stay without a line end before it is passed on anyway, so that the dots
// of "Connecting...." show while they come.
constexpr int QUIET_FLUSH_MS = 150;

// How much of the output's end is kept to tell why a run failed. esptool names the cause in its
// last lines; a long write prints megabytes of progress before them.
constexpr qsizetype KEPT_OUTPUT_CHARS = 16 * 1024;

// How long "esptool version" may take. It answers in well under a second; a tool that hangs
// instead is taken as one that cannot tell.
constexpr int VERSION_ANSWER_MS = 20000;

QProcessEnvironment tool_environment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these the tool writes colour and cursor codes into the log, and Python holds its
    // progress back until the end when writing to a pipe.
    environment.insert(QStringLiteral("NO_COLOR"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TERM"), QStringLiteral("dumb"));
    environment.insert(QStringLiteral("PYTHONUNBUFFERED"), QStringLiteral("1"));
    // Python would otherwise write in the system's code page on Windows.
    environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    // The store's secrets may be in the environment the program was started with; the tool has
    // no use for them.
    environment.remove(QStringLiteral("SUPABASE_KEY"));
    environment.remove(QStringLiteral("FIRMWARE_TOKEN"));
    return environment;
}

#ifdef Q_OS_LINUX
// The child dies with the thread that started it, even if this program is killed outright.
void die_with_parent(pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(127);
}
#endif

// Every run of the tool, whatever it is asked, starts in a workplace of its own and with the
// same environment, and ends when this program does.
void set_up_tool_process(QProcess &process, const ToolWorkplace &workplace)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(workplace.path());
    process.setProcessEnvironment(workplace.environment_for_tool(tool_environment()));
#ifdef Q_OS_LINUX
    process.setChildProcessModifier([parent = ::getpid()] { die_with_parent(parent); });
#endif
}

QString crash_text(int exit_code)
{
#ifdef Q_OS_UNIX
    // On Unix QProcess reports the signal that ended the child as its exit code.
    return QCoreApplication::translate("EsptoolRunner", "esptool was stopped by signal %1")
        .arg(exit_code);
#else
    return QCoreApplication::translate("EsptoolRunner", "esptool stopped unexpectedly (code %1)")
        .arg(exit_code);
#endif
}

// One run of the tool, fed to the sink as its output comes.
class ToolRun {
public:
    ToolRun(const OutputSink &sink)
        : sink(sink)
    {
        quiet_timer.setSingleShot(true);
        quiet_timer.setInterval(QUIET_FLUSH_MS);
        set_up_tool_process(process, workplace);
    }

    ToolOutcome run(const QString &program, const QStringList &args)
    {
        if (!workplace.error().isEmpty())
            return ToolOutcome::failed(workplace.error());
        QEventLoop loop;
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop,
                         [this] { pass_on(process.readAllStandardOutput()); });
        QObject::connect(&quiet_timer, &QTimer::timeout, &loop,
                         [this] { pass_on_piece(splitter.take_tail()); });
        QObject::connect(&process, &QProcess::started, &loop, [this] {
            child_pid = process.processId();
            track_child_process(child_pid);
        });
        // A tool that cannot be started reports only here; one that ran reports "finished".
        QObject::connect(&process, &QProcess::errorOccurred, &loop,
                         [&loop](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart)
                                 loop.quit();
                         });
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        process.start(program, args);
        loop.exec();
        if (child_pid != 0)
            untrack_child_process(child_pid);

        if (process.error() == QProcess::FailedToStart)
            return ToolOutcome::failed(process.errorString());
        pass_on(process.readAllStandardOutput());
        pass_on_piece(splitter.finish());
        if (process.exitStatus() == QProcess::CrashExit)
            return ToolOutcome::failed(crash_text(process.exitCode()));
        if (process.exitCode() != 0)
            return ToolOutcome::exited(process.exitCode(), advice_for_output(output_end));
        return ToolOutcome::completed();
    }

private:
    void pass_on(const QByteArray &bytes)
    {
        for (const QString &piece : splitter.feed(bytes))
            pass_on_piece(piece);
        quiet_timer.start();
    }

    void pass_on_piece(const QString &piece)
    {
        if (piece.isEmpty())
            return;
        output_end += piece;
        if (output_end.size() > 2 * KEPT_OUTPUT_CHARS)
            output_end.remove(0, output_end.size() - KEPT_OUTPUT_CHARS);
        sink(piece);
    }

    const OutputSink &sink;
    // Before the process, so that the tool has ended before its directory goes.
    ToolWorkplace workplace;
    QProcess process;
    QTimer quiet_timer;
    OutputSplitter splitter;
    qint64 child_pid = 0;
    QString output_end;
};

} // namespace

std::optional<QString> find_esptool()
{
#ifdef Q_OS_WIN
    const QString shipped_name = QStringLiteral("esptool.exe");
#else
    const QString shipped_name = QStringLiteral("esptool");
#endif
    // A package may ship the tool beside the program; that one is known to fit.
    const QFileInfo shipped(QDir(get_base_path()).filePath(shipped_name));
    if (shipped.isFile() && shipped.isExecutable())
        return shipped.absoluteFilePath();
    // Only the absolute folders on PATH: a relative one ("." or an empty entry) would be looked
    // up in the working directory, which is nobody's promise of what runs.
    QStringList folders;
    for (const QString &folder : qEnvironmentVariable("PATH").split(QDir::listSeparator())) {
        if (!folder.isEmpty() && QDir::isAbsolutePath(folder))
            folders.append(folder);
    }
    // Given no folder at all, Qt would search the whole PATH.
    if (folders.isEmpty())
        return std::nullopt;
    for (const QString &name : {QStringLiteral("esptool"), QStringLiteral("esptool.py")}) {
        const QString found = QStandardPaths::findExecutable(name, folders);
        if (!found.isEmpty())
            return found;
    }
    return std::nullopt;
}

ToolOutcome run_tool(const QStringList &args, const OutputSink &sink)
{
    const std::optional<QString> program = find_esptool();
    if (!program)
        return ToolOutcome::failed(esptool_not_found_text());
    return ToolRun(sink).run(*program, args);
}

void run_esptool(const QStringList &args, RedirectText &sink)
{
    const ToolOutcome outcome =
        run_tool(args, [&sink](const QString &piece) { sink.write(piece); });
    if (const std::optional<QString> failure = esptool_failure_message(outcome))
        throw ToolRunError(*failure, outcome.advice);
}

std::optional<QString> ask_esptool_version(const QString &program)
{
    const ToolWorkplace workplace;
    if (!workplace.error().isEmpty())
        return std::nullopt;
    QProcess process;
    set_up_tool_process(process, workplace);
    process.start(program, {QStringLiteral("version")});
    if (!process.waitForStarted())
        return std::nullopt;
    // Tracked, so that closing the window in the meantime leaves no tool behind.
    const qint64 pid = process.processId();
    track_child_process(pid);
    const bool finished = process.waitForFinished(VERSION_ANSWER_MS);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    untrack_child_process(pid);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return esptool_version_from_output(QString::fromUtf8(process.readAll()));
}
