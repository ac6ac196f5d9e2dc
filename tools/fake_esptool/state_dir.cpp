/*
 * Keeps the run log, the flash image and the list of encrypted regions as files in one directory.
 * The constructor settles the directory, which the other methods reach through path(). Methods
 * that can fail return false through fail(), which leaves the reason for error().
 */
#include "fake_esptool/state_dir.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The last part of the run's --port ("ttyACM0" of "/dev/ttyACM0"); "no-port" without one.
QString port_folder_name(const QStringList &args)
{
    // A missing option, a missing value, a trailing slash or a name starting with a dot all end as
    // "no-port", so a port of ".." cannot lead out of the configured folder.
    const qsizetype option = args.indexOf(QStringLiteral("--port"));
    const QString port = option >= 0 ? args.value(option + 1) : QString();
    const QString name = port.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    return name.isEmpty() || name.startsWith(QLatin1Char('.')) ? QStringLiteral("no-port") : name;
}

} // namespace

StateDir::StateDir(const QStringList &args)
{
    QString configured = qEnvironmentVariable("KESTOVA_FAKE_ESPTOOL_DIR");
    configured.replace(QStringLiteral("{port}"), port_folder_name(args));
    dir.setPath(configured.isEmpty() ? QDir::temp().filePath(QStringLiteral("fake-esptool-state"))
                                     : configured);
    dir.mkpath(QStringLiteral("."));
}

bool StateDir::record_run(const QStringList &args, qint64 pid, const SeenConfig &config)
{
    QFile runs(path(QStringLiteral("runs.jsonl")));
    // Append puts each record at the end of the file; Unbuffered hands the line to the system at
    // once instead of in pieces.
    if (!runs.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fail(runs);
    const QJsonObject record{
        {QStringLiteral("pid"), pid},
        {QStringLiteral("args"), QJsonArray::fromStringList(args)},
        {QStringLiteral("cwd"), config.working_directory},
        {QStringLiteral("ESPTOOL_CFGFILE"), config.variable},
        {QStringLiteral("config_file"), config.file},
        {QStringLiteral("config_options"), QJsonArray::fromStringList(config.options)}};
    // One write of one whole line, so that runs started side by side do not interleave.
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    if (runs.write(line) != line.size())
        return fail(runs);
    return true;
}

bool StateDir::open_flash(QFile &flash)
{
    flash.setFileName(path(QStringLiteral("flash.bin")));
    if (!flash.open(QIODevice::ReadWrite))
        return fail(flash);
    // A 1 MiB file gets 3145728 more bytes; a file of full size or larger is left alone. The file
    // position afterwards depends on whether filling took place, so callers must seek first.
    const qint64 missing = kFlashSize - flash.size();
    if (missing > 0) {
        flash.seek(flash.size());
        if (flash.write(QByteArray(missing, '\xff')) != missing || !flash.flush())
            return fail(flash);
    }
    return true;
}

bool StateDir::write_encrypted_regions(const QJsonArray &regions)
{
    // Replaced whole, so a test reading it while a write runs never sees half a list.
    QSaveFile file(path(QStringLiteral("encrypted.json")));
    if (!file.open(QIODevice::WriteOnly))
        return fail(file);
    // The result needs no check here: QSaveFile remembers a failed write, and commit() then
    // returns false and leaves the old file in place.
    file.write(QJsonDocument(regions).toJson(QJsonDocument::Indented));
    if (!file.commit())
        return fail(file);
    return true;
}

// Always returns false, so callers can report and leave in one statement. Call it before anything
// resets the file's error.
bool StateDir::fail(const QFileDevice &file)
{
    last_error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    return false;
}
