#pragma once

#include <QByteArray>

#include <optional>

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); nothing where there is no /proc.
std::optional<qint64> process_memory_kib(const QByteArray &field);

// Lowers the recorded peak (VmHWM) to the current resident size, so that a peak read afterwards
// belongs to what ran in between. False where the system does not allow it.
bool reset_peak_memory();
