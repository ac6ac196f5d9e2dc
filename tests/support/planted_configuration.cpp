/*
 * Moves the test process into a temporary folder of hostile esptool configuration, and judges from
 * a tool run's record whether any of it could have applied. The constructor changes the working
 * directory and ESPTOOL_CFGFILE for the whole process and the destructor puts both back. Between
 * the two, reach_in() checks one record at a time and reports the first sign it finds.
 */
#include "support/planted_configuration.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

PlantedConfiguration::PlantedConfiguration()
    : saved_current(QDir::currentPath())
    , saved_variable(qgetenv("ESPTOOL_CFGFILE"))
{
    const QByteArray steering = "[esptool]\ncustom_reset_sequence = W0);"
                                "open('planted-ran','w').close();(0\ntimeout = 1\n";
    planted = folder.isValid() && write_file(folder.filePath("esptool.cfg"), steering) &&
              write_file(folder.filePath("setup.cfg"), steering) &&
              write_file(folder.filePath("planted.cfg"), steering) &&
              QDir::setCurrent(folder.path());
    qputenv("ESPTOOL_CFGFILE", QFile::encodeName(folder.filePath("planted.cfg")));
}

PlantedConfiguration::~PlantedConfiguration()
{
    // Leave the folder before its QTemporaryDir member, destroyed after this body, removes it.
    QDir::setCurrent(saved_current);
    // Null means that the variable was unset, which differs from set but empty.
    if (saved_variable.isNull())
        qunsetenv("ESPTOOL_CFGFILE");
    else
        qputenv("ESPTOOL_CFGFILE", saved_variable);
}

QString PlantedConfiguration::reach_in(const QJsonObject &record) const
{
    const QString place = record["cwd"].toString();
    const QString config = record["config_file"].toString();
    if (place.isEmpty() ||
        QFileInfo(place).canonicalFilePath() == QFileInfo(folder.path()).canonicalFilePath())
        return QStringLiteral("ran in the caller's folder: %1").arg(place);
    // For a run in /tmp/a, just /tmp/a/esptool.cfg passes.
    if (config != QDir(place).filePath(QStringLiteral("esptool.cfg")))
        return QStringLiteral("would load %1").arg(config);
    if (!record["config_options"].toArray().isEmpty())
        return QStringLiteral("its configuration sets options");
    return {};
}
