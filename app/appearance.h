#pragma once

class QPalette;

// A palette is dark when its window text is lighter than its window.
bool is_dark_palette(const QPalette &palette);

// Whether the operating system asks for dark colours right now. Qt 6.4 has no colour-scheme
// query, so this reads the platform's palette (on Linux the GTK theme provides it) and, on
// Windows, the "apps use light theme" setting, which Qt's own palette does not follow there.
bool system_uses_dark_mode();
