#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <optional>

// A colour for light mode and one for dark mode.
struct ColorPair {
    QColor light;
    QColor dark;

    QColor in_mode(bool dark_mode) const { return dark_mode ? dark : light; }
};

// The colours one kind of control is drawn with. Not every kind uses every slot.
struct ControlColors {
    ColorPair fill;
    ColorPair hover;
    ColorPair border;
    ColorPair text;
};

// A colour theme: the colours of each kind of control. Its file format is a JSON object with
// one member per kind ("window", "frame", "label", "button", "menu", "progress_bar",
// "textbox"), each an object of "fill", "hover", "border" and "text" colours; a colour is a
// name or "#RRGGBB" for both modes, or a [light, dark] pair. Whatever a file leaves out is
// taken from the built-in "blue" theme.
struct Theme {
    QString name;
    ControlColors window;
    ControlColors frame;
    ControlColors label;
    ControlColors button;
    ControlColors menu;
    ControlColors progress_bar;
    ControlColors textbox;

    // The built-in theme.
    static const Theme &blue();

    // A theme from its JSON text on top of `base`; nothing and a reason when the text is not
    // a valid theme.
    static std::optional<Theme> parse(const QByteArray &json, const Theme &base,
                                      QString *error = nullptr);
};

// The theme of the file at `path` when it exists, else "blue". A file that exists but cannot
// be read or understood also gives "blue", with one line on standard output saying so.
Theme load_theme(const QString &path);
