#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

#include <future>

// The window icon, decoded from the program's resources on a thread of its own: decoding the
// 256 px PNG and converting it for the screen takes the window thread 3 to 4 ms, which it
// spends building the controls meanwhile.
class WindowIconLoading {
public:
    // Starts decoding app_icon.png, or app_icon.ico when there is no PNG.
    WindowIconLoading();

    // Waits for the decoding; a null icon (the platform's default stays) when the file is
    // missing or holds no image.
    QIcon take();

private:
    std::future<QList<QImage>> images;
};
