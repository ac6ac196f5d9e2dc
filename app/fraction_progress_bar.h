#pragma once

#include <QProgressBar>

// A progress bar driven by fractions, 0 empty and 1 full. The fraction is kept as it was set;
// only the drawing is clamped, since QProgressBar ignores values outside its range.
class FractionProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit FractionProgressBar(QWidget *parent = nullptr);

    void set_fraction(double fraction);
    double fraction() const { return current_fraction; }

private:
    double current_fraction = 0.0;
};
