/*
 * Judges dark or light by comparing the lightness of text and background, or on Windows by a
 * per-user registry setting.
 */
#include "app/appearance.h"

#include <QGuiApplication>
#include <QPalette>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

bool is_dark_palette(const QPalette &palette)
{
    return palette.color(QPalette::WindowText).lightness() >
           palette.color(QPalette::Window).lightness();
}

bool system_uses_dark_mode()
{
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    // Without the value, the default of 1 makes this report light mode.
    return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    return is_dark_palette(QGuiApplication::palette());
#endif
}
