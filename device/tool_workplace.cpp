#include "device/tool_workplace.h"

#include "device/background_work.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

const QString CONFIG_NAME = QStringLiteral("esptool.cfg");

// esptool takes a file as its configuration only when it has this section; an empty one sets
// every option to the tool's own default.
const QByteArray EMPTY_CONFIG = "[esptool]\n";

} // namespace

ToolWorkplace::ToolWorkplace()
    // Absolute, so that the tool finds it whatever its own working directory.
    : directory(QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("kestova-tool-XXXXXX")))
{
    if (!directory.isValid()) {
        failure = QCoreApplication::translate(
                      "ToolWorkplace",
                      "no private folder for the flashing tool could be made in the temporary "
                      "folder (%1); free some space there or check its permissions")
                      .arg(directory.errorString());
        return;
    }
    track_private_directory(directory.path());
    QFile config(QDir(directory.path()).filePath(CONFIG_NAME));
    if (!config.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        config.write(EMPTY_CONFIG) != EMPTY_CONFIG.size() || !config.flush())
        failure = QCoreApplication::translate(
                      "ToolWorkplace",
                      "the flashing tool's settings could not be written to %1 (%2); free some "
                      "space in the temporary folder or check its permissions")
                      .arg(QDir::toNativeSeparators(config.fileName()), config.errorString());
}

ToolWorkplace::~ToolWorkplace()
{
    if (!directory.isValid())
        return;
    const QString path = directory.path();
    directory.setAutoRemove(false);
    // Failing to remove it is not worth a word to the user: the system cleans its temp.
    remove_private_directory(path);
    untrack_private_directory(path);
}

QProcessEnvironment ToolWorkplace::environment_for_tool(QProcessEnvironment environment) const
{
    environment.insert(QStringLiteral("ESPTOOL_CFGFILE"),
                       QDir::toNativeSeparators(QDir(directory.path()).filePath(CONFIG_NAME)));
    return environment;
}
