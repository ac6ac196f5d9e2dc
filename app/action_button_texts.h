#pragma once

#include <QString>

// The action buttons' texts when idle; an operation shows its own while it runs.
inline const QString RECOVER_BUTTON_TEXT = QStringLiteral("RECOVER DEVICE\n(Erase All + Flash)");
inline const QString FLASH_BUTTON_TEXT = QStringLiteral("FLASH FIRMWARE\n(Update Only)");
