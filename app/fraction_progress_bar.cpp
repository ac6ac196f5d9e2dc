/*
 * Draws a fraction as the nearest of 1000 whole steps: 0.2346 becomes 235.
 */
#include "app/fraction_progress_bar.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int STEPS = 1000;
}

FractionProgressBar::FractionProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setRange(0, STEPS);
    setValue(0);
    setTextVisible(false);
}

void FractionProgressBar::set_fraction(double fraction)
{
    current_fraction = fraction;
    // NaN would pass through the clamp, and lround gives no dependable number for it.
    const double shown = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    setValue(static_cast<int>(std::lround(shown * STEPS)));
}
