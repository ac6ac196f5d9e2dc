/*
 * Sorts a copy of the list and reads its centre: 4 values average indices 1 and 2.
 */
#include "statistics.h"

#include <algorithm>

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
