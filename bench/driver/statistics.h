#pragma once

#include <QList>

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(QList<double> values);
