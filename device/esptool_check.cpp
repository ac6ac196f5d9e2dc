/*
 * Finds the flashing tool, asks its version and judges from it whether the tool can do the work.
 * One shared object keeps the last answer beside a stamp of the file that gave it, so the tool is
 * started again only when the stamp differs. A mutex guards that state, and a thread that meets a
 * question under way waits for its answer, unless it uses the lookup that settles for a missing
 * version. The version text is then cut down to its first number, and one below 5 makes the tool
 * unfit.
 */
#include "device/esptool_check.h"

#include "core/background_thread.h"
#include "device/esptool_failures.h"
#include "device/esptool_runner.h"
#include "device/failure_advice.h"
#include "device/tool_outcome.h"

#include <QDateTime>
#include <QFileInfo>

#include <condition_variable>
#include <mutex>

namespace {

// Tells whether the file found is still the one that was asked: a tool put first on PATH or
// replaced in place (an upgrade) gives another stamp.
struct FileStamp {
    QString path;
    // The path with links resolved, so a link turned to another file changes the stamp though
    // `path` stays the same.
    QString target;
    QDateTime modified;
    qint64 size = 0;

    bool operator==(const FileStamp &) const = default;
};

FileStamp stamp_of(const QString &path)
{
    const QFileInfo file(path);
    return {path, file.canonicalFilePath(), file.lastModified(), file.size()};
}

// The answers of this run, shared by every thread that asks.
class EsptoolAnswers {
public:
    std::optional<KnownEsptool> known()
    {
        const std::optional<QString> path = find_esptool();
        if (!path)
            return std::nullopt;
        const FileStamp stamp = stamp_of(*path);
        std::unique_lock lock(mutex);
        told.wait(lock, [this] { return !asking; });
        if (asked == stamp)
            return KnownEsptool{*path, version};
        // Set together with `asking` before the lock is released, so threads that come meanwhile
        // wait instead of starting a second run.
        asked = stamp;
        version.reset();
        asking = true;
        // The tool may take seconds to answer; holding the mutex that long would block
        // known_so_far() too.
        lock.unlock();
        std::optional<QString> answer = ask_esptool_version(*path);
        lock.lock();
        // An empty answer is kept as well: a tool that could not tell is not asked again until its
        // file changes.
        version = answer;
        asking = false;
        told.notify_all();
        return KnownEsptool{*path, answer};
    }

    std::optional<KnownEsptool> known_so_far()
    {
        const std::optional<QString> path = find_esptool();
        if (!path)
            return std::nullopt;
        const FileStamp stamp = stamp_of(*path);
        const std::lock_guard lock(mutex);
        if (asking || asked != stamp)
            return KnownEsptool{*path, std::nullopt};
        return KnownEsptool{*path, version};
    }

private:
    std::mutex mutex;
    std::condition_variable told;
    bool asking = false;
    std::optional<FileStamp> asked;
    std::optional<QString> version;
};

// Never destroyed: a thread still asking when the program ends may outlive static destruction.
EsptoolAnswers &answers()
{
    static auto *const shared = new EsptoolAnswers;
    return *shared;
}

} // namespace

std::optional<QString> esptool_version_from_output(const QString &output)
{
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString version = line->trimmed();
        if (!version.isEmpty())
            return version;
    }
    return std::nullopt;
}

std::optional<int> esptool_major_version(QStringView version)
{
    if (version.startsWith(QLatin1Char('v')))
        version = version.mid(1);
    // "v4.8.1" gives 4 and "5.0.dev2" gives 5; "5rc1" gives nothing, as neither the end nor a dot
    // follows the digit. The limit of four digits keeps toInt() from overflowing.
    qsizetype digits = 0;
    while (digits < version.size() && version[digits].isDigit() && version[digits].unicode() < 128)
        ++digits;
    const bool ends_there = digits == version.size() || version[digits] == QLatin1Char('.');
    if (digits == 0 || digits > 4 || !ends_there)
        return std::nullopt;
    return version.first(digits).toInt();
}

std::optional<EsptoolUnfit> esptool_unfit(const std::optional<KnownEsptool> &tool)
{
    if (!tool)
        return EsptoolUnfit::NotFound;
    if (!tool->version)
        return std::nullopt;
    const std::optional<int> major = esptool_major_version(*tool->version);
    if (major && *major < 5)
        return EsptoolUnfit::OlderThan5;
    return std::nullopt;
}

QString esptool_unfit_message(EsptoolUnfit unfit)
{
    switch (unfit) {
    case EsptoolUnfit::NotFound:
        // Dereferenced unchecked, which relies on a failed outcome having a message.
        return *esptool_failure_message(ToolOutcome::failed(esptool_not_found_text()));
    case EsptoolUnfit::OlderThan5:
        return failure_advice(FailureCause::OldEsptool);
    }
    Q_UNREACHABLE();
    return {};
}

void ask_esptool_in_background()
{
    start_background([] { answers().known(); });
}

std::optional<KnownEsptool> known_esptool()
{
    return answers().known();
}

std::optional<KnownEsptool> esptool_known_so_far()
{
    return answers().known_so_far();
}
