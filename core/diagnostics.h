#pragma once

#include <QString>

// Writes one plain diagnostic line to standard output. Safe to call from any thread.
void print_line(const QString &line);
