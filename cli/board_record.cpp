/*
 * Writes the outcome of each board's run as one line of a CSV or JSON Lines file. A summary row
 * and the run's details become an entry, the entry becomes a line in the format chosen by the
 * file's name, and the line is appended and forced to disk before the call returns. The record
 * must be opened before anything is appended, as opening sets both the file and the format.
 */
#include "cli/board_record.h"

#include "cli/plain_file.h"
#include "core/release_record.h"
#include "core/system_reason.h"
#include "core/user_facing_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Serves as the CSV heading and as the JSON keys, and is paired with the entry's values by
// position. A field added, removed or moved here needs the same change in values_of.
const QStringList FIELDS = {
    QStringLiteral("started"), QStringLiteral("finished"), QStringLiteral("station"),
    QStringLiteral("port"),    QStringLiteral("mac"),      QStringLiteral("chip"),
    QStringLiteral("version"), QStringLiteral("channel"),  QStringLiteral("mode"),
    QStringLiteral("result"),  QStringLiteral("message"),  QStringLiteral("verdict"),
    QStringLiteral("seconds"),
};

QString utc_time(const QDateTime &time)
{
    // Converted first, so that ISODate ends in "Z" and records from stations in different time
    // zones compare directly.
    return time.toUTC().toString(Qt::ISODate);
}

// The entry's values in the order of FIELDS.
QStringList values_of(const RecordEntry &entry)
{
    return {utc_time(entry.started),
            utc_time(entry.finished),
            entry.station,
            entry.port,
            entry.mac,
            entry.chip,
            entry.version,
            entry.channel,
            entry.mode,
            entry.result,
            entry.message,
            entry.verdict,
            QString::number(entry.seconds, 'f', 1)};
}

// Makes one quoted CSV cell of any text. Simplifying turns line breaks into spaces, which keeps a
// record on one line, and inner quotes are doubled.
QString csv_field(const QString &text)
{
    // A spreadsheet runs a cell that starts like this as a formula; a quote before it makes it
    // text. One that splits on ";" or tabs starts a cell after each of them too.
    static const QString formula_starts = QStringLiteral("=+-@");
    QString guarded;
    // Stays true across leading spaces, so " =1" is guarded too. "=1;-2" becomes "'=1;'-2", while
    // "a=b" is left as it is.
    bool cell_start = true;
    for (const QChar character : text) {
        if (cell_start && formula_starts.contains(character))
            guarded.append(QLatin1Char('\''));
        guarded.append(character);
        if (character == QLatin1Char(';') || character == QLatin1Char('\t'))
            cell_start = true;
        else if (!character.isSpace())
            cell_start = false;
    }
    // Every field quoted, so that no separator in it splits it.
    guarded = guarded.simplified().replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + guarded + QLatin1Char('"');
}

QString cannot_write(const QFile &file, const QString &reason)
{
    //: %1 is the record file, %2 the system's reason.
    return QCoreApplication::translate("BoardRecord",
                                       "Could not write the record file %1: %2. Choose a file "
                                       "you may write to, on a disk with room.")
        .arg(QDir::toNativeSeparators(file.fileName()), reason);
}

QString cannot_write(const QFile &file)
{
    // Asks the file for the reason, so call it straight after the failed operation, before another
    // one can change it.
    return cannot_write(file, system_reason(file));
}

} // namespace

RecordEntry record_entry(const SummaryRow &row, const RecordDetails &details)
{
    RecordEntry entry;
    entry.started = details.started;
    entry.finished = details.finished;
    entry.station = QSysInfo::machineHostName();
    entry.port = row.port;
    entry.mac = row.mac;
    entry.chip = details.chip;
    entry.version = release_version(details.release).value_or(QString());
    entry.channel = details.release.value(QStringLiteral("channel")).toString();
    entry.mode = details.mode;
    entry.result = result_text(row.result);
    entry.message = row.message;
    // An unchecked start leaves the verdict empty, which tells it apart from a real verdict.
    if (row.start != StartVerdict::NotChecked)
        entry.verdict = start_text(row.start);
    entry.seconds = row.seconds;
    entry.previous_version = details.previous_version;
    return entry;
}

RecordFormat record_format(const QString &path)
{
    // Any name that does not end in ".csv", in whatever case, gets JSON Lines.
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? RecordFormat::Csv
                                                                     : RecordFormat::JsonLines;
}

QByteArray csv_heading(bool previous_version)
{
    // The extra column comes last, where record_line puts its value. The flag must agree with
    // whether the entries carry a previous version, or rows and heading differ in length.
    const QStringList fields =
        previous_version ? FIELDS + QStringList{QStringLiteral("previous_version")} : FIELDS;
    return fields.join(QLatin1Char(',')).toUtf8() + '\n';
}

QByteArray record_line(const RecordEntry &entry, RecordFormat format)
{
    const QStringList values = values_of(entry);
    if (format == RecordFormat::Csv) {
        QStringList fields;
        for (const QString &value : values)
            fields.append(csv_field(value));
        // Tests that a value is present, not that it has text: an empty previous version still
        // fills its column.
        if (entry.previous_version)
            fields.append(csv_field(*entry.previous_version));
        return fields.join(QLatin1Char(',')).toUtf8() + '\n';
    }
    QJsonObject object;
    for (qsizetype index = 0; index < FIELDS.size(); ++index)
        object.insert(FIELDS[index], values[index]);
    // Replaces the text the loop stored under this key by a number: 12.34 seconds is "12.3" in CSV
    // but stays 12.34 here.
    object.insert(QStringLiteral("seconds"), entry.seconds);
    if (entry.previous_version)
        object.insert(QStringLiteral("previous_version"), *entry.previous_version);
    // Compact JSON has no line breaks of its own, so the one added here ends the record.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

void BoardRecord::open(const QString &path, bool previous_version)
{
    format = record_format(path);
    file.setFileName(path);
    // As the logs are: never through a link, nor into a pipe or a device. Unbuffered: each
    // write of ours is one write of the system's, in append mode.
    if (const std::optional<QString> reason = open_plain_file(file, PlainFileUse::Append))
        throw UserFacingError(cannot_write(file, *reason));
    // What has to precede the first new record: the heading in an empty CSV file, nothing in an
    // empty JSON Lines file, or a line break when the last byte is not one. A file that already
    // has content gets no second heading.
    QByteArray start;
    if (file.size() == 0) {
        if (format == RecordFormat::Csv)
            start = csv_heading(previous_version);
    } else if (file.seek(file.size() - 1) && file.read(1) != "\n") {
        // Whatever cut the last line short, the next line starts on a line of its own.
        start = "\n";
    }
    if (!start.isEmpty())
        write_durably(start);
}

void BoardRecord::append(const RecordEntry &entry)
{
    write_durably(record_line(entry, format));
}

void BoardRecord::write_durably(const QByteArray &bytes)
{
    // A short count is a failure too, as on a full disk where part of the line went in.
    if (file.write(bytes) != bytes.size())
        throw UserFacingError(cannot_write(file));
#ifdef Q_OS_WIN
    // A successful write may still sit in the system's cache; this waits until the system has
    // passed it to the disk, so a record reported as saved should outlast a power cut.
    const bool on_disk = _commit(file.handle()) == 0;
#else
    const bool on_disk = ::fsync(file.handle()) == 0;
#endif
    if (!on_disk)
        throw UserFacingError(
            //: %1 is the record file.
            QCoreApplication::translate("BoardRecord",
                                        "Could not save the record file %1 to the disk. Check "
                                        "that the disk is still there and not full.")
                .arg(QDir::toNativeSeparators(file.fileName())));
}
