/*
 * Trims the device's error text and strips the full stops at its end.
 */
#include "core/system_reason.h"

QString system_reason(const QIODevice &device)
{
    QString reason = device.errorString().trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}
