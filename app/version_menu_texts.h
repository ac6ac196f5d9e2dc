#pragma once

#include <QCoreApplication>
#include <QString>

// What the version menu shows while a catalogue is on its way, and when there is none.
inline QString checking_for_updates_text()
{
    return QCoreApplication::translate("RecoveryToolApp", "Checking for updates...");
}
inline QString offline_no_versions_text()
{
    return QCoreApplication::translate("RecoveryToolApp", "Offline — no versions found");
}
