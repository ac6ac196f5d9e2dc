#include "app/window_icon.h"

#include "core/background_thread.h"
#include "core/paths.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace {

QString icon_file()
{
    const QString png = get_resource_path(QStringLiteral("app_icon.png"));
    return QFileInfo::exists(png) ? png : get_resource_path(QStringLiteral("app_icon.ico"));
}

// Every image in the file (an ICO holds one per size), already in the format the screen's
// pixmaps use, so that turning them into pixmaps on the window thread copies nothing.
QList<QImage> decode_icon_file(const QString &path)
{
    QList<QImage> images;
    QImageReader reader(path);
    do {
        QImage image = reader.read();
        if (image.isNull())
            break;
        images.append(image.convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32));
    } while (reader.jumpToNextImage());
    return images;
}

} // namespace

WindowIconLoading::WindowIconLoading()
    : images(start_background_task([path = icon_file()] { return decode_icon_file(path); }))
{
}

QIcon WindowIconLoading::take()
{
    QIcon icon;
    for (QImage &image : images.get())
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    return icon;
}
