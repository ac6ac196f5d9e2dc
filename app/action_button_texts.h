#pragma once

#include <QCoreApplication>
#include <QString>

// The action buttons' texts when idle; an operation shows its own while it runs.
inline QString recover_button_text()
{
    //: Two lines on a wide button; "Flash" is the verb for writing the firmware.
    return QCoreApplication::translate("RecoveryToolApp", "RECOVER DEVICE\n(Erase All + Flash)");
}
inline QString flash_button_text()
{
    return QCoreApplication::translate("RecoveryToolApp", "FLASH FIRMWARE\n(Update Only)");
}
