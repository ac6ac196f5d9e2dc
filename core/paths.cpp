#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>

QString get_base_path()
{
    // Qt resolves the executable's real location (on Linux through /proc/self/exe), so a
    // program started through a symbolic link, such as /usr/bin/kestova-utility, still finds
    // the files installed beside it.
    return base_path_of_program_dir(QCoreApplication::applicationDirPath());
}

QString base_path_of_program_dir(const QString &program_dir)
{
    if (program_dir.endsWith(QLatin1String(".app/Contents/MacOS")))
        return QDir::cleanPath(program_dir + QLatin1String("/../Resources"));
    return program_dir;
}

QString get_resource_path(const QString &filename)
{
    return QDir(get_base_path()).filePath(QStringLiteral("resources/") + filename);
}
