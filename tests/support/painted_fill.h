#pragma once

#include <QColor>

class QWidget;

// The colour a control is painted with, near its left edge where no text is drawn.
QColor painted_fill(QWidget *control);
