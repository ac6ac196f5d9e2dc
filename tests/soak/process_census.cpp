#include "soak/process_census.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

int entries_in(const QString &path)
{
    return static_cast<int>(
        QDir(path).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// The parent's pid from a /proc/PID/stat line; the command name before it is in brackets and
// may itself hold spaces or brackets, so the fields are counted from the last ")".
qint64 parent_of(const QByteArray &stat)
{
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : 0;
}

} // namespace

ProcessCensus take_census()
{
    // Listing the descriptors opens one more for the listing; it is there in every census.
    return {entries_in(QStringLiteral("/proc/self/fd")),
            entries_in(QStringLiteral("/proc/self/task"))};
}

QList<qint64> child_processes()
{
    const qint64 self = ::getpid();
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool is_pid = false;
        const qint64 pid = entry.toLongLong(&is_pid);
        if (!is_pid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly) && parent_of(stat.readAll()) == self)
            children.append(pid);
    }
    return children;
}
