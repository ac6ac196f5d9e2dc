/*
 * Opens a file for the program's output after making sure it is a plain one. On Windows the path
 * is examined and then opened by name. Elsewhere the file is opened first and the open descriptor
 * is examined, so the file that was checked is the one `file` takes over.
 */
#include "cli/plain_file.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <QFileInfo>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::optional<QString> open_plain_file(QFile &file, PlainFileUse use)
{
    const QString not_plain = QCoreApplication::translate("BoardLogs", "it is not a plain file");
    const QIODevice::OpenMode mode =
        use == PlainFileUse::Replace
            ? QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text
            : QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered;
#ifdef Q_OS_WIN
    const QFileInfo info(file.fileName());
    if (info.isSymLink() || info.isJunction() || (info.exists() && !info.isFile()))
        return not_plain;
    if (!file.open(mode))
        return file.errorString();
    return std::nullopt;
#else
    // O_NOFOLLOW refuses a link, O_NONBLOCK keeps a named pipe from holding up the open; the
    // file is emptied only once it is known to be a plain one.
    const int flags = use == PlainFileUse::Replace ? O_WRONLY : O_RDWR | O_APPEND;
    // O_CLOEXEC keeps the descriptor out of programs started later. For Replace, a named pipe that
    // nobody reads already fails here with ENXIO and is reported in the system's words, not as
    // `not_plain`.
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(),
                                  flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return errno == ELOOP ? not_plain : qt_error_string(errno);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return not_plain;
    }
    if ((use == PlainFileUse::Replace && ::ftruncate(descriptor, 0) != 0) ||
        !file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        // Taken before close(), which may change errno.
        const QString reason = qt_error_string(errno);
        ::close(descriptor);
        return reason;
    }
    return std::nullopt;
#endif
}
