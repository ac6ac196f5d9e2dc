/*
 * Looks for the udev rule in fixed places and asks the system about access to a port's node;
 * outside Linux both questions give no value.
 */
#include "device/access_rule.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

const QString RULE_FILE = QStringLiteral("60-kestova-one.rules");

} // namespace

QStringList access_rule_paths()
{
    return {QStringLiteral("/usr/lib/udev/rules.d/") + RULE_FILE,
            QStringLiteral("/lib/udev/rules.d/") + RULE_FILE,
            QStringLiteral("/etc/udev/rules.d/") + RULE_FILE};
}

std::optional<QString> installed_access_rule(const QStringList &paths)
{
#ifdef Q_OS_LINUX
    for (const QString &path : paths) {
        // isFile() follows links, so a linked rule counts, but a folder or a dangling link does
        // not.
        if (QFileInfo(path).isFile())
            return path;
    }
#else
    Q_UNUSED(paths);
#endif
    return std::nullopt;
}

std::optional<bool> may_open_device_node(const QString &device_name)
{
#ifdef Q_OS_LINUX
    // access() only asks and does not open the port; a missing node also gives false.
    return ::access(QFile::encodeName(device_name).constData(), R_OK | W_OK) == 0;
#else
    Q_UNUSED(device_name);
    return std::nullopt;
#endif
}
