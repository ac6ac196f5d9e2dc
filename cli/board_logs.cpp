#include "cli/board_logs.h"

#include "core/user_facing_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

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
    return name + QStringLiteral(".log");
}

void BoardLogs::open(const QString &folder, const QStringList &ports)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        throw UserFacingError(
            QCoreApplication::translate("BoardLogs", "Could not make the log folder %1; choose a "
                                                     "folder you may write to.")
                .arg(QDir::toNativeSeparators(folder)));
    }
    QStringList names;
    for (const QString &port : ports) {
        QString name = log_file_name(port);
        // Two ports whose names differ only in replaced characters still get a file each.
        for (int number = 2; names.contains(name); ++number)
            name = log_file_name(port).chopped(4) + QStringLiteral("-%1.log").arg(number);
        names.append(name);
        auto file = std::make_shared<QFile>(dir.filePath(name));
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            throw UserFacingError(
                QCoreApplication::translate("BoardLogs", "Could not write the log file %1: %2")
                    .arg(QDir::toNativeSeparators(file->fileName()), file->errorString()));
        }
        files.insert(port, file);
    }
}

void BoardLogs::write(const QString &port, const QString &text)
{
    if (const std::shared_ptr<QFile> file = files.value(port)) {
        file->write(text.toUtf8());
        file->flush();
    }
}

void BoardLogs::write_all(const QString &text)
{
    for (const QString &port : files.keys())
        write(port, text);
}
