/*
 * Prints the serial ports or the catalogue's releases, as plain lines or, for scripts, as one JSON
 * array. Both commands gather their data first and then choose the form, so the two forms show the
 * same entries in the same order. Listing ports succeeds even when there are none, while listing
 * versions ends early with open_catalogue's status when there is no catalogue to read.
 */
#include "cli/listing_commands.h"

#include "cli/command_line.h"
#include "cli/program.h"
#include "cli/store_access.h"
#include "core/release_record.h"
#include "device/port_list.h"
#include "store/release_catalogue.h"
#include "store/release_manager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {

void write_json(QTextStream &out, const QJsonArray &array)
{
    // toJson gives UTF-8 bytes; they are decoded here because the stream takes text and does its
    // own encoding.
    out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

} // namespace

int list_ports(const CliRequest &request, ProgramContext &context)
{
    const PortPlatform platform = current_port_platform();
    const PortList list = build_port_list(context.port_source(), platform);
    if (request.json) {
        const QStringList boards = board_devices(list);
        QJsonArray ports;
        for (const QString &name : list.display_names) {
            const QString device = list.port_map.value(name);
            ports.append(QJsonObject{
                {"name", name}, {"device", device}, {"board", boards.contains(device)}});
        }
        // With no ports this is an empty array: the sentence for people below would break a
        // script's parser.
        write_json(context.out, ports);
        return EXIT_SUCCEEDED;
    }
    if (list.display_names.isEmpty())
        context.out << no_devices_text(platform) << '\n';
    for (const QString &name : list.display_names)
        context.out << name << '\n';
    return EXIT_SUCCEEDED;
}

int list_versions(const CliRequest &request, ProgramContext &context)
{
    const std::variant<StoreCatalogue, int> catalogue =
        open_catalogue(context.err, request.json ? &context.out : nullptr);
    if (const int *exit_status = std::get_if<int>(&catalogue))
        return *exit_status;
    // These names refer into `catalogue`, which therefore has to stay alive until the function
    // returns.
    const auto &[store, releases] = std::get<StoreCatalogue>(catalogue);
    // One flag for the whole catalogue: each JSON record repeats the same value, and the plain
    // list states it once, after the releases.
    const bool verified = store->signature_required();
    // The default is marked by comparing whole records, not labels, so of two releases with the
    // same label but different contents only the chosen one is marked.
    const QJsonObject chosen = release_catalogue::default_release(releases);
    if (request.json) {
        QJsonArray versions;
        for (const QJsonObject &record : releases) {
            versions.append(QJsonObject{{"label", release_catalogue::_version_label(record)},
                                        {"version", release_version(record).value_or(QString())},
                                        {"channel", record.value(QLatin1String("channel"))},
                                        {"default", record == chosen},
                                        {"verified", verified}});
        }
        write_json(context.out, versions);
        return EXIT_SUCCEEDED;
    }
    for (const QJsonObject &record : releases) {
        context.out << release_catalogue::_version_label(record);
        if (record == chosen)
            context.out << QStringLiteral("  ")
                        //: After the release that is written when none is named.
                        << QCoreApplication::translate("ListingCommands", "(default)");
        context.out << '\n';
    }
    // Beside the list, which scripts read from standard output.
    context.err << (verified ? QCoreApplication::translate(
                                   "ListingCommands",
                                   "The catalogue is signed with the maker's key (verified).\n")
                             : QCoreApplication::translate(
                                   "ListingCommands", "The catalogue's signature was not checked: "
                                                      "RELEASE_PUBLIC_KEY is not set.\n"));
    return EXIT_SUCCEEDED;
}
