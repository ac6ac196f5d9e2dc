#pragma once

#include <QString>

// Writes one plain diagnostic line to standard output, or to standard error once asked to.
// Safe to call from any thread.
void print_line(const QString &line);

// From now on, print_line writes to standard error: for a program whose standard output
// carries its results, which no diagnostic may get in between.
void send_diagnostics_to_standard_error();
