#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>

QString get_base_path()
{
    // Unpackaged, the program's own files sit beside the executable; the build tree is laid
    // out the same way.
    return QCoreApplication::applicationDirPath();
}

QString get_resource_path(const QString &filename)
{
    return QDir(get_base_path()).filePath(QStringLiteral("resources/") + filename);
}
