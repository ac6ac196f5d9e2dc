#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Resolves a colour as the window's colour tables write it: "#RGB"/"#RRGGBB" or an X11 colour
// name. X11 names differ from the CSS names Qt knows for a few colours ("gray" is #BEBEBE, not
// #808080) and add the "grayNN" scale (NN percent of white).
std::optional<QColor> resolve_color_name(const QString &name);
