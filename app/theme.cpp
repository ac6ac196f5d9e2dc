/*
 * Turns theme JSON into a Theme by walking two tables, one of control kinds and one of colour
 * slots, and overwriting the colours of a copied base that the text gives. load_theme parses the
 * file at its path over Theme::blue(), which is itself parsed once from an embedded resource over
 * an empty Theme. The first bad entry rejects the whole text, and load_theme then prints the
 * reason and returns the built-in theme.
 */
#include "app/theme.h"

#include "app/color_names.h"
#include "core/diagnostics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace {

using KindMember = ControlColors Theme::*;
using SlotMember = ColorPair ControlColors::*;

// Pairs each JSON key with the Theme member it fills, which parse reaches as theme.*kind. A key
// without a row here is ignored, so a new kind needs one.
constexpr std::array<std::pair<const char *, KindMember>, 7> KINDS{{
    {"window", &Theme::window},
    {"frame", &Theme::frame},
    {"label", &Theme::label},
    {"button", &Theme::button},
    {"menu", &Theme::menu},
    {"progress_bar", &Theme::progress_bar},
    {"textbox", &Theme::textbox},
}};

constexpr std::array<std::pair<const char *, SlotMember>, 4> SLOTS{{
    {"fill", &ControlColors::fill},
    {"hover", &ControlColors::hover},
    {"border", &ControlColors::border},
    {"text", &ControlColors::text},
}};

std::optional<QColor> parse_color(const QJsonValue &value)
{
    return value.isString() ? resolve_color_name(value.toString()) : std::nullopt;
}

// A colour for both modes, or a [light, dark] pair.
std::optional<ColorPair> parse_pair(const QJsonValue &value)
{
    // A lone colour fills both modes, while an array must hold exactly two valid colours, so
    // ["white"] is rejected.
    if (!value.isArray()) {
        const std::optional<QColor> both = parse_color(value);
        return both ? std::optional(ColorPair{*both, *both}) : std::nullopt;
    }
    const QJsonArray pair = value.toArray();
    if (pair.size() != 2)
        return std::nullopt;
    const std::optional<QColor> light = parse_color(pair[0]);
    const std::optional<QColor> dark = parse_color(pair[1]);
    return light && dark ? std::optional(ColorPair{*light, *dark}) : std::nullopt;
}

std::optional<Theme> fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

const Theme &Theme::blue()
{
    // The function-local static is parsed on the first call, and later calls return the same
    // object.
    static const Theme theme = [] {
        QFile file(QStringLiteral(":/themes/blue.json"));
        file.open(QIODevice::ReadOnly);
        QString error;
        const std::optional<Theme> parsed = parse(file.readAll(), Theme{}, &error);
        Q_ASSERT_X(parsed, "Theme::blue", qPrintable(error));
        return parsed.value_or(Theme{});
    }();
    return theme;
}

std::optional<Theme> Theme::parse(const QByteArray &json, const Theme &base, QString *error)
{
    QJsonParseError parse_error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse_error);
    if (parse_error.error != QJsonParseError::NoError)
        return fail(error, parse_error.errorString());
    if (!document.isObject())
        return fail(error, QCoreApplication::translate("Theme", "not a JSON object"));

    const QJsonObject root = document.object();
    // Working on a copy lets omitted keys keep the base's colours, and a failure further down
    // never hands out a half-filled theme.
    Theme theme = base;
    theme.name = root.value(QLatin1String("name")).toString(base.name);
    for (const auto &[kind_name, kind] : KINDS) {
        const QJsonValue kind_value = root.value(QLatin1String(kind_name));
        if (kind_value.isUndefined())
            continue;
        // An absent key is undefined and was skipped above, but an explicit JSON null is not
        // undefined and ends up here as an error.
        if (!kind_value.isObject())
            return fail(
                error,
                QCoreApplication::translate("Theme", "\"%1\" is not an object").arg(kind_name));
        const QJsonObject colors = kind_value.toObject();
        for (const auto &[slot_name, slot] : SLOTS) {
            const QJsonValue value = colors.value(QLatin1String(slot_name));
            if (value.isUndefined())
                continue;
            const std::optional<ColorPair> pair = parse_pair(value);
            if (!pair)
                return fail(error, QCoreApplication::translate(
                                       "Theme", "%1.%2 is not a colour or a [light, dark] pair")
                                       .arg(kind_name, slot_name));
            theme.*kind.*slot = *pair;
        }
    }
    return theme;
}

Theme load_theme(const QString &path)
{
    if (!QFileInfo::exists(path))
        return Theme::blue();
    QFile file(path);
    QString error;
    // The reason comes either from the failed open or from parse, and both cases fall through to
    // the message below.
    if (!file.open(QIODevice::ReadOnly))
        error = file.errorString();
    else if (std::optional<Theme> theme = Theme::parse(file.readAll(), Theme::blue(), &error))
        return *theme;
    print_line(QCoreApplication::translate(
                   "Theme", "Could not use the theme file %1 (%2); using the built-in "
                            "\"blue\" theme.")
                   .arg(QDir::toNativeSeparators(path), error));
    return Theme::blue();
}
