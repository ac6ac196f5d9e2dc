#pragma once

#include <QString>

// What the version menu shows while a catalogue is on its way, and when there is none.
inline const QString CHECKING_FOR_UPDATES = QStringLiteral("Checking for updates...");
inline const QString OFFLINE_NO_VERSIONS = QStringLiteral("Offline — no versions found");
