#pragma once

#include <QIODevice>
#include <QString>

// The system's reason why `device` failed, to stand inside a sentence of ours ("...: %1. Choose
// another place"): Windows ends its reasons with a full stop, which would then come twice.
QString system_reason(const QIODevice &device);
