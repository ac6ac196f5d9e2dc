#pragma once

#include <QCoreApplication>
#include <QString>

// What the version menu shows while a catalogue is on its way, and when there is none (the
// store could not be used, or the catalogue's signature was refused).
inline QString checking_for_updates_text()
{
    return QCoreApplication::translate("RecoveryToolApp", "Checking for updates...");
}
inline QString offline_no_versions_text()
{
    return QCoreApplication::translate("RecoveryToolApp", "Offline — no versions found");
}
inline QString unverified_no_versions_text()
{
    return QCoreApplication::translate("RecoveryToolApp", "Not verified — no versions offered");
}
