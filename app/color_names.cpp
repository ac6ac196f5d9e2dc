#include "app/color_names.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace {

// The X11 names whose CSS namesakes are different colours.
const QHash<QString, QRgb> &x11_overrides()
{
    static const QHash<QString, QRgb> overrides{
        {QStringLiteral("gray"), 0xBEBEBE},   {QStringLiteral("grey"), 0xBEBEBE},
        {QStringLiteral("green"), 0x00FF00},  {QStringLiteral("maroon"), 0xB03060},
        {QStringLiteral("purple"), 0xA020F0},
    };
    return overrides;
}

} // namespace

std::optional<QColor> resolve_color_name(const QString &name)
{
    const QString key = name.trimmed().toLower().remove(QLatin1Char(' '));

    static const QRegularExpression gray_scale(QStringLiteral("^gr[ae]y(\\d{1,3})$"));
    if (const QRegularExpressionMatch match = gray_scale.match(key); match.hasMatch()) {
        const int percent = match.captured(1).toInt();
        if (percent > 100)
            return std::nullopt;
        // X11's table was computed in floating point as percent * 2.55 rounded half up, which
        // is why gray90 is 229 and not 230.
        const int level = static_cast<int>(std::floor(percent * 2.55 + 0.5));
        return QColor(level, level, level);
    }
    if (const auto found = x11_overrides().constFind(key); found != x11_overrides().cend())
        return QColor::fromRgb(*found);

    // QColor also accepts forms such as "#AARRGGBB" that mean something else here.
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-f]{3}|[0-9a-f]{6})$"));
    if (key.startsWith(QLatin1Char('#')) && !hex.match(key).hasMatch())
        return std::nullopt;
    const QColor color = QColor::fromString(key);
    if (!color.isValid())
        return std::nullopt;
    return color;
}
