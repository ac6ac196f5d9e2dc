#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

// The caller's working directory for as long as this lives: a folder whose esptool.cfg and
// setup.cfg would have esptool run code, and the caller's ESPTOOL_CFGFILE naming another such
// file there. A run of the flashing tool must see none of them.
class PlantedConfiguration {
public:
    PlantedConfiguration();
    ~PlantedConfiguration();
    PlantedConfiguration(const PlantedConfiguration &) = delete;
    PlantedConfiguration &operator=(const PlantedConfiguration &) = delete;

    bool isValid() const { return planted; }
    QString path() const { return folder.path(); }

    // What in a stand-in tool run's record (FakeEsptool::records()) shows that the run could
    // have been steered: it ran here, or its configuration is not an empty one of the program's
    // own beside it. Empty when nothing does.
    QString reach_in(const QJsonObject &record) const;

private:
    QTemporaryDir folder;
    QString saved_current;
    QByteArray saved_variable;
    bool planted = false;
};
