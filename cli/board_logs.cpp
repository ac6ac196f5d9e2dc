/*
 * Keeps one log file per port. Opening checks the folder, derives a distinct file name for each
 * port and stores the open files by port name; later writes look the file up by that same name.
 * Without a folder no file is stored, so the writes do nothing.
 */
#include "cli/board_logs.h"

#include "cli/plain_file.h"
#include "core/user_facing_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <optional>

QString log_file_name(const QString &port)
{
    QString name = port;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    name.replace(unsafe, QStringLiteral("_"));
    // No ".", "..", or hidden file.
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    // Windows takes the part before the first dot for the device, whatever follows.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The suffix goes before the first dot, since that is the part compared: "COM5.x" becomes
    // "COM5-board.x", then "COM5-board.x.log".
    if (device.match(name.section(QLatin1Char('.'), 0, 0)).hasMatch())
        name.insert(name.contains(QLatin1Char('.')) ? name.indexOf(QLatin1Char('.')) : name.size(),
                    QStringLiteral("-board"));
    return name + QStringLiteral(".log");
}

void BoardLogs::check_folder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    // A folder that exists is not yet one that takes files: a scratch file tells.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestova-probe-XXXXXX")));
    // The folder has to exist before the scratch file can be created in it, so mkpath comes first.
    // QTemporaryFile removes its file when it goes out of scope.
    if (!QDir(folder).mkpath(QStringLiteral(".")) || !probe.open()) {
        throw UserFacingError(
            QCoreApplication::translate("BoardLogs", "Could not make the log folder %1; choose a "
                                                     "folder you may write to.")
                .arg(QDir::toNativeSeparators(folder)));
    }
}

void BoardLogs::open(const QString &folder, const QStringList &ports)
{
    check_folder(folder);
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    QStringList names;
    for (const QString &port : ports) {
        // "/dev/a b" and "/dev/a_b" both give "a_b.log"; the second becomes "a_b-2.log", where
        // chopped(4) takes off ".log" to make room for the number.
        QString name = log_file_name(port);
        // Two ports whose names differ only in replaced characters still get a file each.
        for (int number = 2; names.contains(name); ++number)
            name = log_file_name(port).chopped(4) + QStringLiteral("-%1.log").arg(number);
        names.append(name);
        // QFile cannot be copied, so the hash holds shared pointers.
        auto file = std::make_shared<QFile>(dir.filePath(name));
        if (const std::optional<QString> reason = open_plain_file(*file, PlainFileUse::Replace)) {
            throw UserFacingError(
                QCoreApplication::translate("BoardLogs", "Could not write the log file %1: %2")
                    .arg(QDir::toNativeSeparators(file->fileName()), *reason));
        }
        files.insert(port, file);
    }
}

void BoardLogs::write(const QString &port, const QString &text)
{
    // A port that was not opened yields a null pointer, and its text is dropped.
    if (const std::shared_ptr<QFile> file = files.value(port)) {
        file->write(text.toUtf8());
        // Hands Qt's buffer to the system after each piece, so the text does not wait for the file
        // to close.
        file->flush();
    }
}

void BoardLogs::write_all(const QString &text)
{
    for (const QString &port : files.keys())
        write(port, text);
}
