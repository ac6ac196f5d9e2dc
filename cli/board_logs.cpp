#include "cli/board_logs.h"

#include "core/user_facing_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <optional>

#ifdef Q_OS_WIN
#include <QFileInfo>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    if (device.match(name.section(QLatin1Char('.'), 0, 0)).hasMatch())
        name.insert(name.contains(QLatin1Char('.')) ? name.indexOf(QLatin1Char('.')) : name.size(),
                    QStringLiteral("-board"));
    return name + QStringLiteral(".log");
}

namespace {

// Opens `file` for writing, emptied, unless it is a link or anything but a plain file: a link
// planted in a shared folder would have the log overwrite whatever it points to. Returns why it
// could not, or nothing.
std::optional<QString> open_plain_file(QFile &file)
{
    const QString not_plain = QCoreApplication::translate("BoardLogs", "it is not a plain file");
#ifdef Q_OS_WIN
    const QFileInfo info(file.fileName());
    if (info.isSymLink() || info.isJunction() || (info.exists() && !info.isFile()))
        return not_plain;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return file.errorString();
    return std::nullopt;
#else
    // O_NOFOLLOW refuses a link, O_NONBLOCK keeps a named pipe from holding up the open; the
    // file is emptied only once it is known to be a plain one.
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(),
                                  O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return errno == ELOOP ? not_plain : qt_error_string(errno);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return not_plain;
    }
    if (::ftruncate(descriptor, 0) != 0 ||
        !file.open(descriptor, QIODevice::WriteOnly | QIODevice::Text,
                   QFileDevice::AutoCloseHandle)) {
        const QString reason = qt_error_string(errno);
        ::close(descriptor);
        return reason;
    }
    return std::nullopt;
#endif
}

} // namespace

void BoardLogs::check_folder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    // A folder that exists is not yet one that takes files: a scratch file tells.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestova-probe-XXXXXX")));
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
        QString name = log_file_name(port);
        // Two ports whose names differ only in replaced characters still get a file each.
        for (int number = 2; names.contains(name); ++number)
            name = log_file_name(port).chopped(4) + QStringLiteral("-%1.log").arg(number);
        names.append(name);
        auto file = std::make_shared<QFile>(dir.filePath(name));
        if (const std::optional<QString> reason = open_plain_file(*file)) {
            throw UserFacingError(
                QCoreApplication::translate("BoardLogs", "Could not write the log file %1: %2")
                    .arg(QDir::toNativeSeparators(file->fileName()), *reason));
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
