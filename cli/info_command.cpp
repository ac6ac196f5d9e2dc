/*
 * Reads the board first and opens the catalogue only when that reading holds a version, then
 * prints the two together as a JSON object or as text. The optional releases and standing carry
 * what is missing from one step to the next, so a catalogue that cannot be opened does not stop
 * the command. The exit status is taken from the board's reading alone.
 */
#include "cli/info_command.h"

#include "cli/command_line.h"
#include "cli/program.h"
#include "cli/store_access.h"
#include "cli/summary_table.h"
#include "device/board_info.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// The catalogue's releases, or nothing, with the reason on `err`, when there is none to compare
// with: the board is read without a store too.
std::optional<QList<QJsonObject>> catalogue_releases(QTextStream &err)
{
    const std::variant<StoreCatalogue, int> catalogue = open_catalogue(err);
    // The int is an exit status, which list_versions passes on; here it is dropped, since the
    // answer about the board stands without a comparison.
    if (std::holds_alternative<int>(catalogue))
        return std::nullopt;
    return std::get<StoreCatalogue>(catalogue).releases;
}

QString standing_key(const std::optional<CatalogueStanding> &standing)
{
    if (!standing)
        return QStringLiteral("not_compared");
    switch (standing->kind) {
    case CatalogueStanding::Kind::Newest:
        return QStringLiteral("newest");
    case CatalogueStanding::Kind::Older:
        return QStringLiteral("older");
    case CatalogueStanding::Kind::NotInCatalogue:
        return QStringLiteral("not_in_catalogue");
    }
    return {};
}

QJsonObject info_json(const BoardInfo &info, const std::optional<CatalogueStanding> &standing,
                      const QString &comparison)
{
    QJsonObject catalogue;
    // Without a version the object stays empty and is written as null below. With a version but no
    // releases it is still filled in, with the standing "not_compared" and an empty "newer".
    if (!info.facts.version.isEmpty()) {
        catalogue = QJsonObject{{"standing", standing_key(standing)},
                                {"newer", standing ? standing->newer_label : QString()},
                                {"message", comparison}};
    }
    return QJsonObject{
        {"port", info.device_name},
        {"verdict", start_text(info.start)},
        {"message", board_start_text(info)},
        {"line", info.line},
        {"version", info.facts.version},
        {"project_name", info.facts.project_name},
        {"idf_version", info.facts.idf_version},
        {"compile_time", info.facts.compile_time},
        {"reset_reason", info.facts.reset_reason},
        {"catalogue", catalogue.isEmpty() ? QJsonValue() : QJsonValue(catalogue)},
        {"failure", info.failure},
        {"start_up", info.transcript},
    };
}

} // namespace

int show_board_info(const CliRequest &request, ProgramContext &context)
{
    const BoardInfo info =
        read_board_info(context.serial_lines, request.ports.first(), context.start_listen_time);
    // Silence alone is no failure: NotHeard with an empty failure text still ends in
    // EXIT_SUCCEEDED.
    const bool failed = info.start == StartVerdict::NotHeard && !info.failure.isEmpty();
    std::optional<QList<QJsonObject>> releases;
    std::optional<CatalogueStanding> standing;
    if (!info.facts.version.isEmpty()) {
        releases = catalogue_releases(context.err);
        if (releases)
            standing = catalogue_standing(info.facts.version, *releases);
    }
    const QString comparison = comparison_text(info, releases);
    // JSON goes to the output stream even when the reading failed, so a script finds the reason
    // under "failure"; in text form the same case goes to the error stream.
    if (request.json) {
        context.out << QString::fromUtf8(
            QJsonDocument(info_json(info, standing, comparison)).toJson(QJsonDocument::Indented));
    } else if (failed) {
        context.err << board_start_text(info) << '\n';
    } else {
        context.out << board_info_text(info, comparison) << '\n';
    }
    return failed ? EXIT_FAILED : EXIT_SUCCEEDED;
}
