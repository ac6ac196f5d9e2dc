#include "support/painted_fill.h"

#include <QImage>
#include <QWidget>

QColor painted_fill(QWidget *control)
{
    // Away from centred text, in the middle of the left edge, inside rounded corners.
    const QImage image = control->grab().toImage();
    return image.pixelColor(3, image.height() / 2);
}
