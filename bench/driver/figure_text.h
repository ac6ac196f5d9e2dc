#pragma once

#include <QString>

// A figure for the table, with a fixed number of decimals ("12.3").
QString fixed(double value, int decimals);
// The same with its sign always shown ("+1.2", "-0.4"), for differences.
QString signed_fixed(double value, int decimals);
