#include "app/color_names.h"

#include <QHash>

#include <algorithm>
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

// The checks below are written out rather than as regular expressions: compiling those was most
// of loading the built-in theme, 0.7 of its 1 ms at every start.

bool all_of_them(QStringView text, bool (*wanted)(char16_t))
{
    return std::all_of(text.begin(), text.end(), [wanted](QChar c) { return wanted(c.unicode()); });
}

bool is_digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool is_hex_digit(char16_t c)
{
    return is_digit(c) || (c >= u'a' && c <= u'f');
}

// The NN of "grayNN" or "greyNN" (one to three digits), or nothing.
std::optional<int> gray_scale_percent(QStringView key)
{
    if (!key.startsWith(u"gray") && !key.startsWith(u"grey"))
        return std::nullopt;
    const QStringView digits = key.mid(4);
    if (digits.isEmpty() || digits.size() > 3 || !all_of_them(digits, is_digit))
        return std::nullopt;
    return digits.toInt();
}

// "#RGB" or "#RRGGBB" in lower case.
bool is_short_or_long_hex(QStringView key)
{
    return (key.size() == 4 || key.size() == 7) && key.startsWith(u'#') &&
           all_of_them(key.mid(1), is_hex_digit);
}

} // namespace

std::optional<QColor> resolve_color_name(const QString &name)
{
    const QString key = name.trimmed().toLower().remove(QLatin1Char(' '));

    if (const std::optional<int> percent = gray_scale_percent(key)) {
        if (*percent > 100)
            return std::nullopt;
        // X11's table was computed in floating point as percent * 2.55 rounded half up, which
        // is why gray90 is 229 and not 230.
        const int level = static_cast<int>(std::floor(*percent * 2.55 + 0.5));
        return QColor(level, level, level);
    }
    if (const auto found = x11_overrides().constFind(key); found != x11_overrides().cend())
        return QColor::fromRgb(*found);

    // QColor also accepts forms such as "#AARRGGBB" that mean something else here.
    if (key.startsWith(QLatin1Char('#')) && !is_short_or_long_hex(key))
        return std::nullopt;
    const QColor color = QColor::fromString(key);
    if (!color.isValid())
        return std::nullopt;
    return color;
}
