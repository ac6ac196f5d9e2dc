/*
 * Formats numbers for the table in plain decimal notation.
 */
#include "figure_text.h"

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString signed_fixed(double value, int decimals)
{
    const QString text = fixed(value, decimals);
    // Zero gets a plus too.
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char('+') + text;
}
