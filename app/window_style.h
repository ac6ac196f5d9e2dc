#pragma once

#include <QString>

struct Theme;

// The style sheet of the main window and everything it owns (its dialogs included): the
// theme's colours for each kind of control in the given mode, plus the fixed colours of the
// window's own buttons and labels, addressed by object name.
QString window_style_sheet(const Theme &theme, bool dark_mode);
